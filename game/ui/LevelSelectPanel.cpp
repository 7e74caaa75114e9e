/*
 * Fills the level list once in Start, making one entry from the template for each level definition
 * and handing it that level. Clicks are routed by object name, and the back button leads to the
 * main menu.
 */
#include "game/ui/LevelSelectPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(LevelSelectPanel)

void LevelSelectPanel::DeclareFields(engine::Fields<LevelSelectPanel>& f) {
  f.Inherit<UIPanel>()
      .Add("content", &LevelSelectPanel::content)
      .Add("levelSelectorPf", &LevelSelectPanel::levelSelectorPf)
      .Add("ratePf", &LevelSelectPanel::ratePf);
}

void LevelSelectPanel::Start() {
  engine::GameObject* list = content.Get();
  // Without a content object the entries go directly under the panel.
  engine::Transform* parent = list ? &list->transform() : &transform();
  if (GameManager* gm = GameManager::Instance()) {
    for (LevelDefinition* ld : gm->GetLevelDefinitions()) {
      engine::GameObject* entry = levelSelectorPf.Instantiate(parent);
      if (!entry) continue;
      if (auto* selector = entry->GetComponent<LevelSelector>()) selector->SetLevelDefinition(ld);
    }
  }
  // Made after the loop so that it follows the level entries; an unset template leaves it out.
  if (ratePf) ratePf.Instantiate(parent);
}

void LevelSelectPanel::OnButtonClicked(engine::ui::Button& b) {
  UIPanel::OnButtonClicked(b);
  const std::string& name = b.gameObject().name();
  if (name == "BackButton") {
    if (UIManager* ui = UIManager::Instance()) ui->TransitionFromLevelSelectToMainMenu();
  } else {
    // Every name but BackButton ends here, even one the base class has just acted on.
    Logger::Wrn("level select b " + name);
  }
}

}  // namespace game
