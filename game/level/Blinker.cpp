/*
 * Registers the marker component, which has no fields or behaviour of its own.
 */
#include "game/level/Blinker.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Blinker)

}  // namespace game
