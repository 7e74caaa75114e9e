/*
 * Translates animated property names both ways through one table, and maps a state's playing time
 * to a time within its clip.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

struct PropertyName {
  const char* name;
  AnimatedProperty property;
};

// Both lookups scan this table, so a new property needs a row here or it cannot be parsed and its
// name reads "?".
constexpr PropertyName kNames[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
    {"rotation", AnimatedProperty::Rotation},    {"alpha", AnimatedProperty::Alpha},
    {"color.r", AnimatedProperty::ColorR},       {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},       {"color.a", AnimatedProperty::ColorA},
};

}  // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
  for (const auto& n : kNames) {
    if (name == n.name) return n.property;
  }
  return std::nullopt;
}

const char* AnimatedPropertyName(AnimatedProperty p) {
  for (const auto& n : kNames) {
    if (n.property == p) return n.name;
  }
  return "?";
}

float AnimationClip::SampleTime(float t) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(t, 0.0f, length);
  // fmod keeps the sign of `t`: with length 2, 5 gives 1, while -0.5 stays -0.5 and is lifted to
  // 1.5. Exactly 2 wraps to 0.
  float m = std::fmod(t, length);
  return m < 0 ? m + length : m;
}

}  // namespace engine::ui
