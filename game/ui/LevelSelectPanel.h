// Level select: one entry per level in play order, then the rate widget; built the first
// time the screen is shown and kept from then on.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Handle.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelSelectPanel : public UIPanel {
 public:
  engine::Handle<engine::GameObject> content;
  engine::TemplateRef levelSelectorPf;
  engine::TemplateRef ratePf;
  static void DeclareFields(engine::Fields<LevelSelectPanel>& f);

 protected:
  void Start() override;
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
