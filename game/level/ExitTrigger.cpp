/*
 * Reports a win to the game manager when a collider whose object is on a target layer enters the
 * trigger.
 */
#include "game/level/ExitTrigger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameManager.h"

namespace game {

REGISTER_COMPONENT(ExitTrigger)

void ExitTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!targetLayer.Contains(other.gameObject().layer())) return;
  if (GameManager* gm = GameManager::Instance()) gm->WinConditionReached();
}

}  // namespace game
