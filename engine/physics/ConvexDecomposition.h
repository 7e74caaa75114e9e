// Splitting a simple polygon into convex pieces small enough for Box2D.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::physics {

// Positive for counter-clockwise corners.
float SignedArea(const std::vector<Vec2>& polygon);

// Convex, counter-clockwise pieces of at most `maxCorners` corners that together cover the
// polygon (either winding). Repeated and collinear corners are dropped first. Empty when fewer
// than three corners remain, the area is zero, or the outline crosses itself.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, int maxCorners = 8);

}  // namespace engine::physics
