// A simulated body: the object's transform follows it after every physics step, and writing
// the transform moves it. Colliders on this object and on children without a body of their
// own become its fixtures.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Physics2D;
class Collider2D;

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // Heavier than this, a body's inertia may no longer fit in a float.
  static constexpr float kMaxMass = 1e12f;
  // Mass in kilograms; the shape of the colliders only decides the centre and inertia.
  float mass() const { return mass_; }
  void SetMass(float m);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  // Fast bodies that must not tunnel through thin ones.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);
  // Off: the body leaves the simulation but keeps its state, as when its object is inactive.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;  // degrees
  Vec2 worldCenterOfMass() const;
  float inertia() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to the pose during the next physics step, sweeping through what lies in
  // between as a kinematic body would; the last call before the step wins.
  void MovePosition(Vec2 position);
  void MoveRotation(float angleDegrees);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  // The colliders currently attached to this body.
  std::vector<Collider2D*> attachedColliders() const;

  // The simulation's body, while the component is active and enabled; for tools and benchmarks.
  b2Body* body() const;

  static void DeclareFields(Fields<Rigidbody2D>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend class Joint2D;
  bool RejectsBad(Vec2 v, const char* what) const;
  // Settings the physics cannot take (a negative drag, a mass too large to spin) are
  // reported and put back to their defaults before the body is made.
  void CheckSettings();
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
  bool simulated_ = true;
  Vec2 initialVelocity_{};
  float initialAngularVelocity_ = 0;

  b2Body* body_ = nullptr;
  Physics2D* physics_ = nullptr;  // the scene's system, which outlives every component
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;
  // The velocity a move replaced for the step, restored afterwards.
  Vec2 savedVelocity_{};
  float savedAngularVelocity_ = 0;
  Vec2 moveVelocity_{};
  float moveAngularVelocity_ = 0;
  bool moving_ = false;
  mutable bool loggedBadInput_ = false;
};

}  // namespace engine
