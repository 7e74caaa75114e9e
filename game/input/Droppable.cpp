/*
 * Hands Droppable to the component registry; the class itself lives entirely in its header.
 */
#include "game/input/Droppable.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Droppable)

}  // namespace game
