// One group tab of the spawn menu: the group's icon in a frame that shows whether it is open.
#pragma once

#include <memory>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {

struct SpawnableGroupSO;

class SelectableTabButton : public engine::Component {
 public:
  // Every click, after the tab's state has flipped.
  engine::Event<SpawnableGroupSO*> OnSelected;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Image> frame;
  std::shared_ptr<engine::Sprite> selected;
  bool isSelected = false;
  std::shared_ptr<engine::Sprite> normal;
  SpawnableGroupSO* spawnableGroupSO = nullptr;  // a content record
  static void DeclareFields(engine::Fields<SelectableTabButton>& f);

  void SetSpawnableGroupSO(SpawnableGroupSO* so);
  SpawnableGroupSO* GetSpawnableGroupSO() const { return spawnableGroupSO; }
  // Closes the tab without telling anyone.
  void Deselect();
  void UpdateVisuals();
  void OnButtonClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
