// Where the spawn menu hands the chosen item, so the next tap on the world places it.
#pragma once

namespace game {

struct SpawnableItemSO;

void ChooseItemToSpawn(SpawnableItemSO* so);
// No item is chosen any more; this also drops the current selection.
void ClearItemToSpawn();

}  // namespace game
