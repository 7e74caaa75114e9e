#include "game/core/Utils.h"

#include <algorithm>

namespace game {

float Utils::InterpolateValue(float value, float min, float max, float floor, float ceil) {
  if (max == min) return floor;
  // min/max rather than std::clamp, which is undefined for bounds given the wrong way round.
  float clamped = std::min(std::max(value, min), max);
  float t = std::clamp((clamped - min) / (max - min), 0.0f, 1.0f);
  return floor + (ceil - floor) * t;
}

}  // namespace game
