/*
 * Registers the trigger component, and the recipe record under the name "MagicBoxRecipies".
 */
#include "game/level/ConservMakerTrigger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRegistry.h"
#include "game/level/MagicBoxRecipies.h"

namespace game {

REGISTER_COMPONENT(ConservMakerTrigger)
REGISTER_RECORD(MagicBoxRecipies, "MagicBoxRecipies")

}  // namespace game
