/*
 * Routes the won-level dialog's buttons by object name: leave, go on, or ask for a rewarded
 * advertisement. The reward comes back through a callback into OnRewardGranted, which raises the
 * displayed score and the stored coins by the same value.
 */
#include "game/ui/LevelSuccessDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(LevelSuccessDialog)

void LevelSuccessDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  const std::string& name = b.gameObject().name();
  if (name == "ExitButton") {
    if (UIManager* ui = UIManager::Instance()) ui->TransitionFromLevelSuccessToLevelSelect();
  } else if (name == "NextButton") {
    if (GameManager* gm = GameManager::Instance()) gm->ProceedToNextLevel();
  } else if (name == "GetRewardButton") {
    // The callback captures a handle instead of `this`, because it may run after the dialog is
    // gone; Get then yields null and is checked before use.
    engine::Handle<LevelSuccessDialog> self(this);
    if (AdsManager* ads = AdsManager::Instance()) {
      ads->RequestReward([self](int value) {
        if (LevelSuccessDialog* d = self.Get()) d->OnRewardGranted(value);
      });
    }
  }
}

void LevelSuccessDialog::OnRewardGranted(int value) {
  if (GameManager* gm = GameManager::Instance()) gm->IncreaseHudScoreBy(value);
  // The counter only shows it; the stored balance is what a restart keeps.
  if (StorageManager* storage = StorageManager::Instance()) {
    storage->IncreaseCoinsBy(value);
    // Saving comes after the increase so that the written data includes the reward.
    storage->SaveCurrentGameData();
  }
}

}  // namespace game
