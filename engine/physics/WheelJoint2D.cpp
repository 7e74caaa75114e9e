/*
 * Builds a Box2D wheel joint from the stored motor and suspension. Motor changes go straight to a
 * live joint, while suspension changes mark the joint changed, because Box2D fixes the axis at
 * creation.
 */
#include "engine/physics/WheelJoint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BodyFrame.h"

namespace engine {

void WheelJoint2D::DeclareFields(Fields<WheelJoint2D>& f) {
  f.Inherit<Joint2D>()
      .Add("useMotor", &WheelJoint2D::useMotor_)
      .Add("motor", &WheelJoint2D::motor_)
      .Add("suspension", &WheelJoint2D::suspension_);
}

// The cast holds because CreateJoint makes nothing but wheel joints; null stays null.
b2WheelJoint* WheelJoint2D::wheel() const { return static_cast<b2WheelJoint*>(joint()); }

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = wheel()) j->EnableMotor(on);
}

void WheelJoint2D::SetMotor(const JointMotor2D& m) {
  motor_ = m;
  if (auto* j = wheel()) {
    j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& s) {
  suspension_ = s;
  MarkChanged();
}

float WheelJoint2D::jointSpeed() const {
  auto* j = wheel();
  return j ? j->GetJointAngularSpeed() * kRad2Deg : 0;
}

float WheelJoint2D::jointTranslation() const {
  auto* j = wheel();
  return j ? j->GetJointTranslation() : 0;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& localA, const b2Vec2& localB,
                                   float) {
  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = localA;
  def.localAnchorB = localB;
  // The axis turns and mirrors with this object.
  float rad = suspension_.angle * kDeg2Rad;
  // Subtracting two mapped points cancels the position and leaves a direction in a's frame. An
  // angle of 90 maps (0, 1), which becomes (0, -1) on an object flipped vertically.
  b2Vec2 origin = physics::LocalToFrame(transform(), {0, 0}, a->GetTransform());
  b2Vec2 tip = physics::LocalToFrame(transform(), {std::cos(rad), std::sin(rad)}, a->GetTransform());
  b2Vec2 axis = tip - origin;
  // A scale of zero can collapse both points into one; the axis is then a's own up.
  if (axis.Normalize() < 1e-6f) axis.Set(0, 1);
  def.localAxisA = axis;
  def.collideConnected = enableCollision();
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  // A frequency of 0 leaves stiffness and damping at zero, so no spring acts along the axis.
  // Otherwise both come from the two bodies' current masses: 1 kg each at 2 Hz and ratio 0.7 gives
  // a stiffness of about 79 and damping of about 8.8.
  if (suspension_.frequency > 0) {
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, a, b);
  }
  return world.CreateJoint(&def);
}

}  // namespace engine

REGISTER_COMPONENT(engine::WheelJoint2D)
