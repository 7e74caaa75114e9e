#include "engine/render/PhysicsParticleCollision.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
bool Fill(const RaycastHit2D& h, ParticleHit& hit) {
  hit.point = h.point;
  hit.normal = h.normal;
  hit.object = &h.collider->gameObject();
  hit.collider = h.collider;
  return true;
}
}  // namespace

bool PhysicsLineCast(Physics2D& physics, Vec2 from, Vec2 to, LayerMask mask, ParticleHit& hit) {
  // Triggers do not stop particles, and a particle already inside a collider (a drop born in
  // the body that bleeds) flies out rather than sticking to it.
  RaycastHit2D h;
  return physics.FirstSolidHit(from, to, mask, h) && Fill(h, hit);
}

bool PhysicsLineCast(Physics2D& physics, const SolidSet& solids, Vec2 from, Vec2 to, ParticleHit& hit) {
  RaycastHit2D h;
  return physics.FirstSolidHit(solids, from, to, h) && Fill(h, hit);
}

}  // namespace engine
