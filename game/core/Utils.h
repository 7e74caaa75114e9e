// Number helpers.
#pragma once

#include <cstdint>
#include <limits>

namespace game {

struct Utils {
  // Maps value from [min, max] onto [floor, ceil], clamped at both ends. With min equal to
  // max there is no range to map from, so the result is floor.
  static float InterpolateValue(float value, float min, float max, float floor, float ceil);
  // a + b, held at the ends of int's range instead of wrapping: coin sums never overflow.
  static int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + int64_t{b}); }
  static int Saturate(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
  }
};

}  // namespace game
