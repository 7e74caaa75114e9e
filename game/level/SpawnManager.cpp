#include "game/level/SpawnManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace game {

REGISTER_COMPONENT(SpawnManager)

void SpawnManager::ClearItems() {
  engine::GameObject* container = spawnedContainer.Get();
  if (!container) return;
  for (engine::Transform* child : container->transform().children()) engine::Destroy(&child->gameObject());
}

}  // namespace game
