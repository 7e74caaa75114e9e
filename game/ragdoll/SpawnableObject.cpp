/*
 * Removes a placed item: the spawn manager is told first, while the object it is handed still
 * exists.
 */
#include "game/ragdoll/SpawnableObject.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(SpawnableObject)

void SpawnableObject::Delete() {
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  engine::Destroy(&gameObject());
}

}  // namespace game
