/*
 * Keeps a body's settings and forwards them to Box2D. Setters store the value in the component
 * and, where a b2Body exists, apply it there too, so settings made earlier are kept for the body.
 * Both body_ and physics_ may be null, and the methods test them before use. Angles and turning
 * speeds are degrees on this side and radians in Box2D, converted here. Getters that depend on
 * pending work call Flush or Prepare on the scene's physics before they read the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/Physics2D.h"

namespace engine {

using physics::FromB2;
using physics::ToB2;

// The stored "velocity" and "angularVelocity" are the starting values, not the live ones of a
// running body.
void Rigidbody2D::DeclareFields(Fields<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::bodyType_)
      .Add("mass", &Rigidbody2D::mass_)
      .Add("gravityScale", &Rigidbody2D::gravityScale_)
      .Add("drag", &Rigidbody2D::drag_)
      .Add("angularDrag", &Rigidbody2D::angularDrag_)
      .Add("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Add("continuous", &Rigidbody2D::continuous_)
      .Add("simulated", &Rigidbody2D::simulated_)
      .Add("velocity", &Rigidbody2D::initialVelocity_)
      .Add("angularVelocity", &Rigidbody2D::initialAngularVelocity_);
}

void Rigidbody2D::OnEnable() { Physics2D::Of(scene()).AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(*this, false);
}

// Passes true where OnDisable passes false, which is how Physics2D tells a destroyed component
// from a disabled one.
void Rigidbody2D::OnDestroy() {
  if (physics_) physics_->RemoveBody(*this, true);
}

// Returns true when the input must be ignored. Only the first bad value of a component is logged,
// whichever method received it, so a script failing every frame does not flood the log. Single
// numbers are passed as {x, 0}.
bool Rigidbody2D::RejectsBad(Vec2 v, const char* what) const {
  if (physics::IsFinite(v)) return false;
  if (!loggedBadInput_) {
    loggedBadInput_ = true;
    Log::Write(LogLevel::Error, std::string("Rigidbody2D on '") + gameObject().name() + "' ignored a non-finite " + what);
  }
  return true;
}

b2Body* Rigidbody2D::body() const {
  // The flush comes first so that the caller gets body_ as the flush leaves it.
  if (physics_) physics_->Flush();
  return body_;
}

void Rigidbody2D::CheckSettings() {
  auto report = [&](const std::string& what) {
    Log::Write(LogLevel::Error, "Rigidbody2D on '" + gameObject().name() + "': " + what);
  };
  // Written as !(x >= 0) rather than x < 0 so that NaN fails too; isfinite then catches infinity.
  if (!(drag_ >= 0) || !std::isfinite(drag_)) {
    report("drag must be a number of 0 or more");
    drag_ = 0;
  }
  if (!(angularDrag_ >= 0) || !std::isfinite(angularDrag_)) {
    report("angular drag must be a number of 0 or more");
    angularDrag_ = 0.05f;
  }
  if (!std::isfinite(gravityScale_)) {
    report("gravity scale must be a finite number");
    gravityScale_ = 1;
  }
  // The inertia grows with the mass times the shapes' spread squared; it must stay a float.
  if (!std::isfinite(mass_) || mass_ > kMaxMass) {
    // The cast drops the decimals to_string would add to a float. As 1e12f is stored as
    // 999999995904, that is the number printed.
    report("mass must be a positive number up to " + std::to_string(static_cast<long long>(kMaxMass)));
    mass_ = 1;
  }
  if (RejectsBad(initialVelocity_, "velocity")) initialVelocity_ = {};
  if (RejectsBad({initialAngularVelocity_, 0}, "angular velocity")) initialAngularVelocity_ = 0;
}

// Box2D derives mass from fixture densities, so this rescales the result to mass_. ResetMassData
// must come first: it starts again from the fixtures, not from an earlier override. Box2D calls
// that recompute the mass, such as SetType and SetFixedRotation, have to be followed by this one.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // SetMass refuses zero and negative masses, but a loaded field can hold one; it is simulated as
  // 0.0001 kg.
  float m = mass_ > 0 ? mass_ : 1e-4f;
  if (md.mass > 0) {
    // Keep the shapes' centre and spread, at the mass asked for.
    float lever = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * lever;
    md.I = centralI * (m / md.mass) + m * lever;
  } else {
    // Without mass from the shapes there is no spread to scale, so the inertia is a tenth of the
    // mass: 0.2 for 2 kg.
    md.center.SetZero();
    md.I = m * 0.1f;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  if (physics_) physics_->BroadPhaseChanged();
  ApplyMass();
}

void Rigidbody2D::SetMass(float m) {
  if (!std::isfinite(m) || m <= 0 || m > kMaxMass) {
    Log::Write(LogLevel::Error, "Rigidbody2D on '" + gameObject().name() + "': mass must be a positive number up to " +
                                    std::to_string(static_cast<long long>(kMaxMass)));
    return;
  }
  mass_ = m;
  // ApplyMass reads centre and spread from the fixtures, so pending work is flushed before it
  // runs.
  if (physics_) physics_->Flush();
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    // SetFixedRotation makes Box2D recompute the mass from densities, which would lose mass_.
    ApplyMass();
  }
}

void Rigidbody2D::SetContinuous(bool on) {
  continuous_ = on;
  // A bullet is also swept against other dynamic bodies; ordinary dynamic bodies are swept only
  // against static and kinematic ones.
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  // While the component is inactive only the flag changes, so switching it on cannot bring an
  // inactive object's body back.
  if (body_ && isActiveAndEnabled()) {
    body_->SetEnabled(on);
    if (physics_) physics_->BroadPhaseChanged();
  }
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_; }

// Without a body the value becomes the starting velocity, which velocity() then returns.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (RejectsBad(v, "velocity")) return;
  if (body_) body_->SetLinearVelocity(ToB2(v));
  else initialVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (RejectsBad({degreesPerSecond, 0}, "angular velocity")) return;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else initialAngularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const {
  if (physics_) physics_->Prepare();
  return body_ ? FromB2(body_->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
  if (physics_) physics_->Prepare();
  return body_ ? body_->GetAngle() * kRad2Deg : transform().WorldAngle2D();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (physics_) physics_->Prepare();
  return body_ ? FromB2(body_->GetWorldCenter()) : Vec2(transform().position());
}

float Rigidbody2D::inertia() const {
  if (physics_) physics_->Flush();
  // Box2D gives this about the body's origin, not its centre of mass.
  return body_ ? body_->GetInertia() : 0;
}

// A force without a body is dropped, not kept for later. An impulse changes the velocity at once,
// while a force acts in the next step; both wake the body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (RejectsBad(force, "force") || !body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
  if (RejectsBad(force, "force") || RejectsBad(position, "force position") || !body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else body_->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (RejectsBad({torque, 0}, "torque") || !body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (RejectsBad(p, "move position") || !physics_) return;
  // A body with a move pending is on the queue already: it joins it with its first move only,
  // so a crowd of dolls turning their parts every frame costs no search of the queue.
  bool queued = movePosition_ || moveRotation_;
  // The queue test must read both fields before this assignment; afterwards it would always be
  // true and the body would never be queued. MovePosition followed by MoveRotation makes one
  // entry, the second call only filling in its angle.
  movePosition_ = p;
  if (!queued) physics_->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float angleDegrees) {
  if (RejectsBad({angleDegrees, 0}, "move rotation") || !physics_) return;
  bool queued = movePosition_ || moveRotation_;
  moveRotation_ = angleDegrees;
  if (!queued) physics_->QueueMove(*this);
}

// A component without a body counts as asleep.
bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and pending forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

std::vector<Collider2D*> Rigidbody2D::attachedColliders() const {
  std::vector<Collider2D*> out;
  if (physics_) physics_->Flush();
  if (!body_) return out;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* c = physics::ColliderOf(f);
    // A collider can own several fixtures, as a split polygon does, but is listed once.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

}  // namespace engine

REGISTER_COMPONENT(engine::Rigidbody2D)
