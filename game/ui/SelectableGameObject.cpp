/*
 * Registers SelectableGameObject as a component; its behaviour is in the header.
 */
#include "game/ui/SelectableGameObject.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SelectableGameObject)

}  // namespace game
