// A pin between two bodies: free rotation about the anchor, with an optional motor (degrees per
// second) and angle limits (degrees, connected body's angle minus own, from the first connection).
#pragma once

#include "engine/physics/Joint2D.h"

class b2RevoluteJoint;

namespace engine {

class HingeJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  const JointAngleLimits2D& limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& l);
  // (min, max) becomes (-max, -min): what a mirrored pair of bodies needs to keep its range.
  void MirrorLimits();

  // Degrees and degrees per second, as the joint measures them; 0 without a simulated joint.
  float jointAngle() const;
  float jointSpeed() const;
  float GetMotorTorque(float timeStep) const;

  static void DeclareFields(Fields<HingeJoint2D>& f);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& localA, const b2Vec2& localB,
                       float referenceAngle) override;

 private:
  b2RevoluteJoint* revolute() const;

  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace engine
