// An axis-aligned box in world units: camera views and level confines.
#pragma once

namespace game {

struct BoxBounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0, width = 0, height = 0;
};

}  // namespace game
