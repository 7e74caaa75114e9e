// A clip of interface animation: curves over time for properties of the animated object or
// of objects below it, and events that call a method by name at chosen times.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/AnimationCurve.h"

namespace engine::ui {

// Position is the anchored position on interface elements and the local position elsewhere;
// alpha is the fade group's when the object has one, else the colour's; colour is an interface
// graphic's, or a world sprite's on objects without one.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha, ColorR, ColorG, ColorB, ColorA };

// "position.x", "scale.y", "rotation", "alpha", "color.r" and so on.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
const char* AnimatedPropertyName(AnimatedProperty p);

struct AnimationBinding {
  std::string path;  // from the animated object: "" is itself, "Window/Title" a descendant
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string method;  // called on every component of the animated object that registered it
  static void DeclareFields(Fields<AnimationEvent>& f);
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationBinding> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Where a state that has played `t` seconds of this clip samples it.
  float SampleTime(float t) const;
};

}  // namespace engine::ui
