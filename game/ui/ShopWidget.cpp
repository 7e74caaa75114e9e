/*
 * Registers ShopWidget as a component and gives it no further behaviour.
 */
#include "game/ui/ShopWidget.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ShopWidget)

}  // namespace game
