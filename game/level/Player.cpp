#include "game/level/Player.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(Player)

void Player::Collect(int value) {
  if (GameManager* gm = GameManager::Instance()) gm->IncreaseHudScoreBy(value);
  // The counter only animates; without this the coins would be shown and never kept.
  if (StorageManager* storage = StorageManager::Instance()) {
    storage->IncreaseCoinsBy(value);
    storage->SaveCurrentGameData();
  }
}

}  // namespace game
