#include "game/ui/ScoreWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(ScoreWidget)

void ScoreWidget::IncreaseScoreByWithAnimator(int value) { displayedScore += value; }

void ScoreWidget::IncreaseScoreByFromOrigin(int value, engine::Vec3) {
  // Until the coins fly, the worth lands at once.
  displayedScore += value;
  if (StorageManager* storage = StorageManager::Instance()) {
    storage->IncreaseCoinsBy(value);
    storage->SaveCurrentGameData();
  }
}

}  // namespace game
