// Number helpers.
#pragma once

namespace game {

struct Utils {
  // Maps value from [min, max] onto [floor, ceil], clamped at both ends. With min equal to
  // max there is no range to map from, so the result is floor.
  static float InterpolateValue(float value, float min, float max, float floor, float ceil);
};

}  // namespace game
