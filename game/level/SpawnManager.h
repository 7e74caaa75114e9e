// Places the chosen item where the player taps and keeps what was placed.
#pragma once

#include "engine/content/Codecs.h"
#include "game/core/AbstractSingleton.h"

namespace game {

class SpawnManager : public AbstractSingleton<SpawnManager> {
 public:
  // Parent of everything placed at run time.
  engine::Handle<engine::GameObject> spawnedContainer;

  static void DeclareFields(engine::Fields<SpawnManager>& f) {
    f.Add("spawnedContainer", &SpawnManager::spawnedContainer);
  }

  // Removes everything placed and clears the selection.
  void ClearItems();
};

}  // namespace game
