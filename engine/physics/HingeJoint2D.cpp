/*
 * Wraps a Box2D revolute joint with a motor and angle limits, kept in degrees here and converted
 * to radians at the Box2D boundary. Each setter stores its value first and then updates the live
 * joint if there is one. CreateJoint applies the stored values again, so settings survive a
 * rebuild.
 */
#include "engine/physics/HingeJoint2D.h"

#include <utility>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"

namespace engine {

void HingeJoint2D::DeclareFields(Fields<HingeJoint2D>& f) {
  f.Inherit<Joint2D>()
      .Add("useMotor", &HingeJoint2D::useMotor_)
      .Add("motor", &HingeJoint2D::motor_)
      .Add("useLimits", &HingeJoint2D::useLimits_)
      .Add("limits", &HingeJoint2D::limits_);
}

// The cast holds because CreateJoint makes only revolute joints; a null joint stays null.
b2RevoluteJoint* HingeJoint2D::revolute() const { return static_cast<b2RevoluteJoint*>(joint()); }

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = revolute()) j->EnableMotor(on);
}

void HingeJoint2D::SetMotor(const JointMotor2D& m) {
  motor_ = m;
  if (auto* j = revolute()) {
    j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (auto* j = revolute()) j->EnableLimit(on);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& l) {
  limits_ = l;
  // Box2D requires lower <= upper, so the ends are sorted here while limits_ keeps them as given:
  // (30, -10) is applied as -10 to 30 degrees.
  if (auto* j = revolute()) j->SetLimits(std::min(l.min, l.max) * kDeg2Rad, std::max(l.min, l.max) * kDeg2Rad);
}

// (-20, 45) becomes (-45, 20); a second call restores the first range.
void HingeJoint2D::MirrorLimits() { SetLimits({-limits_.max, -limits_.min}); }

float HingeJoint2D::jointAngle() const {
  auto* j = revolute();
  return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = revolute();
  return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
  auto* j = revolute();
  // Box2D takes the inverse step, so 0.02 s is passed as 50.
  return j && timeStep > 0 ? j->GetMotorTorque(1.0f / timeStep) : 0;
}

// A new setting must be copied here as well as in its setter, or it is lost when the joint is
// rebuilt.
b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& localA, const b2Vec2& localB,
                                   float referenceAngle) {
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = localA;
  def.localAnchorB = localB;
  def.referenceAngle = referenceAngle;
  def.collideConnected = enableCollision();
  def.enableMotor = useMotor_;
  def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = motor_.maxMotorTorque;
  def.enableLimit = useLimits_;
  def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
  def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
  return world.CreateJoint(&def);
}

}  // namespace engine

REGISTER_COMPONENT(engine::HingeJoint2D)
