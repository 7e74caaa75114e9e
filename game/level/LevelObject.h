// The base of the objects a level places for its own rules: the camera confiner, the exit,
// collectables and their collector.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LevelObject : public engine::Component {};

}  // namespace game
