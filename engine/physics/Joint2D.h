// The base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties it to
// `connectedBody`, or to a fixed point of the world when there is none. Box2D joints cannot
// be changed in place, so every change of bodies, anchors or enabled state makes the
// simulation's joint anew at the next physics step (the last settings are kept here).
//
// Anchors: `anchor` is in this object's local space and `connectedAnchor` in the connected
// body's object's local space (or in the world without a connected body); mirroring an object
// by scale mirrors the anchors with it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;
struct b2Transform;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  // On: the connected anchor is placed where `anchor` is whenever the pairing changes (the
  // first connection, a new connected body, a new anchor, re-enabling).
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  // Newtons and newton metres; infinity never breaks.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float f) { breakForce_ = f; }
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float t) { breakTorque_ = t; }

  // What the joint applied in the last physics step.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  // The body this joint sits on.
  Rigidbody2D* attachedRigidbody() const;
  // True once the joint broke; it is then removed from the simulation and its component
  // destroyed at the end of the frame.
  bool broken() const { return broken_; }
  // The simulation's joint; nullptr while disabled, broken, waiting to be made, or when a body
  // it needs is gone.
  b2Joint* joint() const { return joint_; }

  static void DeclareFields(Fields<Joint2D>& f);

 protected:
  // Makes the Box2D joint between own body `a` and connected body `b` (the world's ground
  // body without a connected body), with the anchors in their frames.
  virtual b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& localA, const b2Vec2& localB,
                               float referenceAngle) = 0;
  void MarkChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  // (Re)makes the Box2D joint; false when it cannot be made now.
  bool Build(Physics2D& physics);
  // Places the connected anchor where the anchor now is.
  void AutoConfigure();
  void Release();
  // Whether the anchors, as the transforms now place them, still match the joint's.
  bool AnchorsMoved() const;

  Handle<Rigidbody2D> connectedBody_;
  bool hadConnectedBody_ = false;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  float breakForce_ = kPhysicsInfinity;
  float breakTorque_ = kPhysicsInfinity;

  Physics2D* physics_ = nullptr;  // the scene's system, which outlives every component
  b2Joint* joint_ = nullptr;
  bool broken_ = false;
  bool loggedMissing_ = false;
  // Reference angle (connected minus own, radians) from the first connection, and whether the
  // own object was mirrored then: a mirrored pose measures angles the other way round.
  float referenceAngle_ = 0;
  bool referenceMirrored_ = false;
  bool hasReference_ = false;
  float builtAnchors_[4] = {};
};

}  // namespace engine
