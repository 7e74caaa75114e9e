/*
 * Turns a button click into a request for a rewarded advertisement and pays out the amount that
 * comes back. OnClicked hands AdsManager a callback, which leads to RewardGranted, where the coins
 * are stored and saved.
 */
#include "game/ui/RewardWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(RewardWidget)

namespace {
int Balance() {
  StorageManager* storage = StorageManager::Instance();
  return storage ? storage->GetScore() : 0;
}
}  // namespace

void RewardWidget::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClicked(); }, this);
}

void RewardWidget::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void RewardWidget::OnClicked() {
  // The answer can come after this widget is gone, so the callback holds a handle instead of a raw
  // this.
  engine::Handle<RewardWidget> self(this);
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->RequestReward([self](int amount) {
      if (RewardWidget* w = self.Get()) w->RewardGranted(amount);
    });
  }
  engine::Analytics::Instance().LogEvent("request_reward", engine::analytics::kParameterScore, Balance());
}

void RewardWidget::RewardGranted(int amount) {
  Logger::Inf("Successs got reward of " + std::to_string(amount));
  UIManager* ui = UIManager::Instance();
  // Only the HUD's number depends on the HUD being active; the stored coins below are added either
  // way.
  if (ui && ui->IsHudActive()) {
    if (GameManager* gm = GameManager::Instance()) gm->IncreaseHudScoreBy(amount);
  }
  if (StorageManager* storage = StorageManager::Instance()) {
    storage->IncreaseCoinsBy(amount);
    storage->SaveCurrentGameData();
  }
}

}  // namespace game
