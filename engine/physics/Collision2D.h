// What a collision call receives.
//
// Normals point from the other collider towards the receiving one: a box resting on the
// ground is told (0, 1), the ground (0, -1). The same holds for every contact of a record,
// for ray-cast hit normals (pointing back out of the collider hit) and for synthetic records.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float normalImpulse = 0;
  float tangentImpulse = 0;
  Handle<Collider2D> collider;       // the other one
  Handle<Collider2D> otherCollider;  // the receiver's
};

struct Collision2D {
  Handle<Collider2D> collider;            // the other collider
  Handle<Collider2D> otherCollider;       // the receiver's own collider
  Handle<Rigidbody2D> rigidbody;          // the other collider's body, if any
  Handle<Rigidbody2D> otherRigidbody;     // the receiver's body, if any
  Handle<GameObject> gameObject;          // the other collider's object
  // The other body's velocity minus the receiver's, when the contact began.
  Vec2 relativeVelocity;
  // Empty for a contact the solver did not push this step (a sleeping or disabled one).
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

// One delivered call, kept by Physics2D for tests when recording is on.
struct PhysicsEvent2D {
  enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
  Kind kind;
  Collision2D collision;  // for triggers: the two colliders and bodies only
};

// A ray-cast or overlap hit; the pointers are valid until the end of the frame.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length; 0 for a hit at the origin
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

}  // namespace engine
