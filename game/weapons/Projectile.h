// The short-lived shot of a projectile gun. It flies straight to the point the gun's aiming
// ray hit (or straight ahead along `forward` without one; thrown, when its body falls) and
// hurts what its trigger touches on `demageMask`, naming itself as the sender. It hurts once:
// the first hit spends it, and it is gone at the end of that frame or after `ttl`, whichever
// comes first.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/ragdoll/IGiveDemage.h"

namespace game {

class Projectile : public engine::Component, public IGiveDemage {
 public:
  // What the gun's aiming ray hit; empty for a shot fired straight ahead.
  struct StoredHit {
    engine::Handle<engine::Collider2D> collider;
    engine::Vec2 point;
    engine::Vec2 normal;
  };

  float demage = 10;
  float ttl = 0.1f;  // seconds
  engine::LayerMask demageMask;
  float speed = 10;  // world units per second
  engine::Vec3 forward{1, 0, 0};  // in the projectile's own axes
  StoredHit rh;

  static void DeclareFields(engine::Fields<Projectile>& f);

  void MoveTo(const engine::RaycastHit2D& hit);
  bool IsSpent() const { return spent_; }

  // IGiveDemage: a fixed amount, once. Whoever asks after the first hit gets nothing.
  bool IsFixed() const override { return true; }
  float MaxDemageAmount() override { return deniedLastAsk_ ? 0 : demage; }
  void DemageGivent() override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The way it is going now, in the world.
  engine::Vec3 FlightDirection() const;
  void Spend();

  bool spent_ = false;
  bool deniedLastAsk_ = false;
  bool thrown_ = false;  // flies by its own falling body
};

// The kinds the projectile templates carry; they behave as the projectile does.
class ExplosiveProjectile : public Projectile {
 public:
  static void DeclareFields(engine::Fields<ExplosiveProjectile>& f) { f.Inherit<Projectile>(); }
};

class KinematicProjectile : public Projectile {
 public:
  static void DeclareFields(engine::Fields<KinematicProjectile>& f) { f.Inherit<Projectile>(); }
};

class RigidBodyProjectile : public Projectile {
 public:
  static void DeclareFields(engine::Fields<RigidBodyProjectile>& f) { f.Inherit<Projectile>(); }
};

}  // namespace game
