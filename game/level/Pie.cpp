/*
 * Registers the pie as a component; its fields come from DestructibleObject.
 */
#include "game/level/Pie.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Pie)

}  // namespace game
