/*
 * Manages the life of a Box2D joint between this object's body and a connected body, or the ground
 * body when none is set. Enabling registers the joint with Physics2D. Changing a connection, an
 * anchor or the collision flag destroys the live b2Joint and queues a new one, which Build makes
 * through the derived class's CreateJoint. The reference angle outlives such rebuilds, and
 * AnchorsMoved compares the current anchors with those last built.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics::FromB2;
using physics::ToB2;

void Joint2D::DeclareFields(Fields<Joint2D>& f) {
  f.Add("connectedBody", &Joint2D::connectedBody_)
      .Add("anchor", &Joint2D::anchor_)
      .Add("connectedAnchor", &Joint2D::connectedAnchor_)
      .Add("autoConfigureConnectedAnchor", &Joint2D::autoConfigure_)
      .Add("enableCollision", &Joint2D::enableCollision_)
      .Add("breakForce", &Joint2D::breakForce_)
      .Add("breakTorque", &Joint2D::breakTorque_);
}

void Joint2D::OnEnable() {
  physics_ = &Physics2D::Of(scene());
  // Remembers that a body was set, so that Build can tell a destroyed body from a joint meant for
  // the ground.
  if (connectedBody_) hadConnectedBody_ = true;
  if (autoConfigure_) AutoConfigure();
  physics_->AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

void Joint2D::OnDestroy() {
  if (physics_) physics_->RemoveJoint(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  hadConnectedBody_ = body != nullptr;
  // A new partner needs a new rest angle, so the next Build measures it again.
  hasReference_ = false;
  loggedMissing_ = false;
  if (autoConfigure_) AutoConfigure();
  MarkChanged();
}

void Joint2D::SetAnchor(Vec2 a) {
  if (!physics::IsFinite(a)) return;
  anchor_ = a;
  if (autoConfigure_) AutoConfigure();
  MarkChanged();
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
  if (!physics::IsFinite(a)) return;
  connectedAnchor_ = a;
  MarkChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  // Turning this off keeps the last computed anchor, so nothing needs rebuilding.
  if (on) {
    AutoConfigure();
    MarkChanged();
  }
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  MarkChanged();
}

// Makes both anchors meet at one world point. If the anchor is at (3, 2) and an unrotated,
// unscaled connected body is at (1, 2), the result is (2, 0); without a connected body it is the
// world point itself.
void Joint2D::AutoConfigure() {
  Vec3 world = transform().TransformPoint(Vec3(anchor_));
  Rigidbody2D* cb = connectedBody_.Get();
  connectedAnchor_ = cb ? Vec2(cb->transform().InverseTransformPoint(world)) : Vec2(world);
}

// The old joint goes at once, even when the component is inactive or broken; only an active,
// unbroken one is queued for a new joint.
void Joint2D::MarkChanged() {
  Release();
  if (physics_ && isActiveAndEnabled() && !broken_) physics_->QueueJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vec2 Joint2D::reactionForce() const {
  if (!joint_ || !physics_) return {};
  return FromB2(joint_->GetReactionForce(1.0f / physics_->lastStep()));
}

float Joint2D::reactionTorque() const {
  if (!joint_ || !physics_) return 0;
  return joint_->GetReactionTorque(1.0f / physics_->lastStep());
}

// Clearing the pointer makes a second call harmless and lets the reaction getters return zero.
void Joint2D::Release() {
  if (joint_ && physics_) physics_->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

// Returns false only while a Box2D body is still absent. True means the attempt is over, which
// includes the cases that log a problem and leave no joint.
bool Joint2D::Build(Physics2D& physics) {
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own) {
    if (!loggedMissing_) {
      loggedMissing_ = true;
      Log::Write(LogLevel::Error, typeName() + " on '" + gameObject().name() + "' needs a Rigidbody2D on its object");
    }
    return true;
  }
  Rigidbody2D* cb = connectedBody_.Get();
  // Without this test, losing the connected body would pin this one to the ground.
  if (hadConnectedBody_ && !cb) {
    if (!loggedMissing_) {
      loggedMissing_ = true;
      // A body destroyed while joined (a torn gut, a broken piece) is part of play, not a fault.
      Log::Write(LogLevel::Warning, typeName() + " on '" + gameObject().name() + "' is connected to a destroyed body");
    }
    return true;
  }
  if (cb == own) {
    if (!loggedMissing_) {
      loggedMissing_ = true;
      Log::Write(LogLevel::Error, typeName() + " on '" + gameObject().name() + "' is connected to its own body");
    }
    return true;
  }
  if (!own->body_ || (cb && !cb->body_)) return false;
  b2Body* a = own->body_;
  b2Body* b = cb ? cb->body_ : physics.groundBody();

  bool mirrored = transform().IsMirrored2D();
  // Measured at the first build and then kept, so limits still count from the first pose. With
  // bodies at 10 and 40 degrees the reference is 30; if a rebuild finds the second at 70, the
  // joint angle reads 30, not 0.
  if (!hasReference_) {
    referenceAngle_ = b->GetAngle() - a->GetAngle();
    referenceMirrored_ = mirrored;
    hasReference_ = true;
  }
  b2Vec2 la = physics::LocalToFrame(transform(), anchor_, a->GetTransform());
  // With no connected body the anchor is already in world space and is used as it stands.
  b2Vec2 lb = cb ? physics::LocalToFrame(cb->transform(), connectedAnchor_, b->GetTransform()) : ToB2(connectedAnchor_);
  if (!physics::IsFinite(FromB2(la)) || !physics::IsFinite(FromB2(lb))) {
    Log::Write(LogLevel::Error, typeName() + " on '" + gameObject().name() + "' has a non-finite anchor");
    return true;
  }
  // Mirroring reverses the sense of rotation, so a reference of 30 degrees becomes -30 when the
  // object has flipped since it was measured.
  float reference = mirrored == referenceMirrored_ ? referenceAngle_ : -referenceAngle_;
  joint_ = CreateJoint(physics.world(), a, b, la, lb, reference);
  // Lets code that holds only the b2Joint find this component again.
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  float built[4] = {la.x, la.y, lb.x, lb.y};
  std::copy(std::begin(built), std::end(built), builtAnchors_);
  return true;
}

// Repeats Build's anchor calculation and must stay in step with it. Bodies carrying their objects
// along change nothing; rescaling an object or shifting it against its body does.
bool Joint2D::AnchorsMoved() const {
  if (!joint_) return false;
  Rigidbody2D* cb = connectedBody_.Get();
  b2Vec2 la = physics::LocalToFrame(transform(), anchor_, joint_->GetBodyA()->GetTransform());
  b2Vec2 lb = cb ? physics::LocalToFrame(cb->transform(), connectedAnchor_, joint_->GetBodyB()->GetTransform())
                 : ToB2(connectedAnchor_);
  float now[4] = {la.x, la.y, lb.x, lb.y};
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(now[i] - builtAnchors_[i]) > 1e-4f) return true;
  }
  return false;
}

}  // namespace engine
