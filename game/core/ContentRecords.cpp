/*
 * Registers each data-asset type with the engine's record registry under a string equal to its
 * type name.
 */
#include "game/core/ContentRecords.h"

#include "engine/content/RecordRegistry.h"

namespace game {

REGISTER_RECORD(LevelDefinition, "LevelDefinition")
REGISTER_RECORD(SpawnableItemSO, "SpawnableItemSO")
REGISTER_RECORD(SpawnableGroupSO, "SpawnableGroupSO")
REGISTER_RECORD(AudioClipsSO, "AudioClipsSO")

}  // namespace game
