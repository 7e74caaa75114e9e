// One entry of level select: the level's thumbnail and name; a click starts the level.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct LevelDefinition;

class LevelSelector : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> levelNameText;
  LevelDefinition* ld = nullptr;  // a content record: lives as long as the game
  static void DeclareFields(engine::Fields<LevelSelector>& f);

  void SetLevelDefinition(LevelDefinition* level);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelSelected();
};

}  // namespace game
