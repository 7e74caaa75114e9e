// A wheel on a spring: the connected body turns freely about the anchor and slides along the
// suspension axis; the motor (degrees per second) drives the turn.
#pragma once

#include "engine/physics/Joint2D.h"

class b2WheelJoint;

namespace engine {

class WheelJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);
  const JointSuspension2D& suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& s);

  // Degrees per second of the connected body relative to this one; 0 without a simulated joint.
  float jointSpeed() const;
  float jointTranslation() const;

  static void DeclareFields(Fields<WheelJoint2D>& f);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& localA, const b2Vec2& localB,
                       float referenceAngle) override;

 private:
  b2WheelJoint* wheel() const;

  bool useMotor_ = false;
  JointMotor2D motor_;
  JointSuspension2D suspension_;
};

}  // namespace engine
