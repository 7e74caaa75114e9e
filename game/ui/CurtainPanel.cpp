/*
 * Registers the curtain as a component; its behaviour is UIPanel's own.
 */
#include "game/ui/CurtainPanel.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(CurtainPanel)

}  // namespace game
