#include "game/ui/RateWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(RateWidget)

void RateWidget::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClicked(); }, this);
}

void RateWidget::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

// The store's review flow comes with the review service; the click already counts as asked.
void RateWidget::OnClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
  StorageManager* storage = StorageManager::Instance();
  engine::Analytics::Instance().LogEvent("rate_requested", engine::analytics::kParameterScore,
                                         storage ? storage->GetScore() : 0);
  if (storage) storage->SetDidRequestRate();
}

}  // namespace game
