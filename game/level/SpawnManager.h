// Places the chosen item where the player taps and keeps what was placed.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Event.h"
#include "game/core/AbstractSingleton.h"
#include "game/ragdoll/ISpawnable.h"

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

  // The selected item, as the selection controls hold it; none when nothing is selected.
  ISpawnable* GetCurrentSelection() const { return currentSelection_.Get(); }
  void SetCurrentSelection(ISpawnable* spawnable) { currentSelection_ = spawnable; }
  // Drops walk, jump, punch and the camera follow from the selected character.
  void UnbindControls() { OnControlsUnbound.Raise(); }
  engine::Event<> OnControlsUnbound;
  // Clears the selection if `spawnable` is the selected one; called before it goes away.
  void ClearSleftOnDestruction(ISpawnable* spawnable) {
    if (spawnable && currentSelection_.Get() == spawnable) currentSelection_ = nullptr;
  }

 private:
  engine::Handle<ISpawnable> currentSelection_;
};

}  // namespace game
