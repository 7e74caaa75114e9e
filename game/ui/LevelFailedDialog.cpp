/*
 * Routes the dialog's buttons by object name once the base class has had the click: ExitButton
 * leads to level select, ReplayButton restarts the current level, and other names do nothing more
 * here.
 */
#include "game/ui/LevelFailedDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(LevelFailedDialog)

void LevelFailedDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  const std::string& name = b.gameObject().name();
  if (name == "ExitButton") {
    if (UIManager* ui = UIManager::Instance()) ui->TransitionFromLevelFailedToLevelSelect();
  } else if (name == "ReplayButton") {
    if (GameManager* gm = GameManager::Instance()) gm->ReplayCurrentLevel();
  }
}

}  // namespace game
