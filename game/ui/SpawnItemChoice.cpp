#include "game/ui/SpawnItemChoice.h"

#include "engine/core/Scene.h"
#include "game/ui/SelectionInfo.h"

namespace game {

// Until the spawn manager takes the chosen item itself, the selection controls hear of it
// directly.
namespace {
SelectionInfo* Selection() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindObjectOfType<SelectionInfo>(true) : nullptr;
}
}  // namespace

void ChooseItemToSpawn(SpawnableItemSO* so) {
  if (SelectionInfo* s = Selection()) s->SetItemToSpawnSo(so);
}

void ClearItemToSpawn() {
  if (SelectionInfo* s = Selection()) {
    s->ClearItemToSpawnSo();
    s->ClearCurrentSpawnableItem();
  }
}

}  // namespace game
