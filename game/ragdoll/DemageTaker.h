// The base of everything that can be damaged. Every damage operation does nothing here, so
// each kind overrides only the damage it reacts to.
#pragma once

#include "engine/physics/Collision2D.h"
#include "game/ragdoll/ITakeDemage.h"
#include "game/ragdoll/SpawnableObject.h"

namespace game {

class DemageTaker : public SpawnableObject, public ITakeDemage {
 public:
  static void DeclareFields(engine::Fields<DemageTaker>& f) { f.Inherit<SpawnableObject>(); }

  void TakeDemage(float) override {}
  void TakeImpactDemage(engine::Vec3, engine::Vec3, float) override {}
  void TakeContinuousDemage(engine::Vec3, engine::Vec3, float) override {}
  virtual void ContinuousDemageEnded() {}
  void TakeImpactDemage(engine::Vec3, engine::Vec3, float, engine::GameObject*) override {}

  // The contact of the collision with the largest normal impulse; the earlier of two equal
  // ones. All zero when no contact pushed: callers treat a point at the origin as none.
  virtual engine::ContactPoint2D GetMaxContact(const engine::Collision2D& collision) { return MaxContactOf(collision); }
  static engine::ContactPoint2D MaxContactOf(const engine::Collision2D& collision);
  // Whether GetMaxContact found nothing.
  static bool IsNoContact(const engine::ContactPoint2D& c) { return c.point.SqrLength() < 1e-10f; }

 protected:
  DemageTaker() = default;
};

}  // namespace game
