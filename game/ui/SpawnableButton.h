// One item of the spawn menu's grid: its icon in a frame, and, while the item is locked, a
// lock and its price. An unlocked item toggles being the chosen one; a locked one opens the
// unlock dialog, or the shop when the stored coins are short.
#pragma once

#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct SpawnableItemSO;

class SpawnableButton : public engine::Component {
 public:
  // Whenever the chosen state flips.
  engine::Event<SpawnableItemSO*> OnItemSelected;
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Image> frame;
  std::shared_ptr<engine::Sprite> selected;
  engine::Handle<engine::GameObject> lockIcon;
  engine::Handle<engine::GameObject> priceRow;
  engine::Handle<engine::ui::Text> priceText;
  bool isAvailable = true;
  bool isSelected = false;
  std::shared_ptr<engine::Sprite> normal;
  SpawnableItemSO* spawnableItemSO = nullptr;  // a content record
  static void DeclareFields(engine::Fields<SpawnableButton>& f);

  void SetSpawnableItemSO(SpawnableItemSO* so);
  SpawnableItemSO* GetSpawnableItemSO() const { return spawnableItemSO; }
  // Price and lock from the item and the saved record.
  void SetVisuals();
  void SetAvailableVisuals();
  void OnButtonClicked();
  void SelectItem();
  // Un-chooses without telling anyone.
  void Deselect();
  void UpdateVisuals();
  void OnSuccess();
  void OnFailed(const std::string& msg);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
