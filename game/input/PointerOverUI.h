// Whether the pointer is over the interface, as the world's pointer handling asks before it
// acts on a press. Tests and tools can fix the answer.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace game {

// The primary pointer's screen position: the first finger while it touches, else the mouse.
engine::Vec2 PrimaryPointerPosition();
// At the primary pointer's position.
bool IsPointerOverUI(const engine::Scene& scene);
bool IsPointerOverUI(const engine::Scene& scene, engine::Vec2 screen);
// nullopt goes back to asking the interface toolkit.
void SetPointerOverUIForTests(std::optional<bool> over);

}  // namespace game
