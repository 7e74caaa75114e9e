// Small value types of the 2D physics components: body kinds, force modes, joint settings.
#pragma once

#include <limits>
#include <utility>

#include "engine/content/Codecs.h"
#include "engine/content/Fields.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: applied over the step (newtons). Impulse: an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

enum class PointerPhase { Down, Drag, Up };

inline constexpr float kPhysicsInfinity = std::numeric_limits<float>::infinity();

// Motor of a hinge or wheel: speed in degrees per second, torque in newton metres.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  bool operator==(const JointMotor2D&) const = default;
  static void DeclareFields(Fields<JointMotor2D>& f) {
    f.Add("motorSpeed", &JointMotor2D::motorSpeed).Add("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  }
};

// Angle limits of a hinge in degrees, measured as the connected body's angle minus the own
// body's angle, relative to their angle when the joint was first connected.
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
  bool operator==(const JointAngleLimits2D&) const = default;
  static void DeclareFields(Fields<JointAngleLimits2D>& f) {
    f.Add("min", &JointAngleLimits2D::min).Add("max", &JointAngleLimits2D::max);
  }
};

// Spring of a wheel joint along `angle` (degrees, in the own body's frame; 90 is straight up).
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;
  float angle = 90;
  bool operator==(const JointSuspension2D&) const = default;
  static void DeclareFields(Fields<JointSuspension2D>& f) {
    f.Add("dampingRatio", &JointSuspension2D::dampingRatio)
        .Add("frequency", &JointSuspension2D::frequency)
        .Add("angle", &JointSuspension2D::angle);
  }
};

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::pair<RigidbodyType2D, const char*> values[] = {
      {RigidbodyType2D::Dynamic, "Dynamic"}, {RigidbodyType2D::Kinematic, "Kinematic"}, {RigidbodyType2D::Static, "Static"}};
};

template <>
struct EnumNames<ForceMode2D> {
  static constexpr std::pair<ForceMode2D, const char*> values[] = {{ForceMode2D::Force, "Force"},
                                                                    {ForceMode2D::Impulse, "Impulse"}};
};

}  // namespace engine
