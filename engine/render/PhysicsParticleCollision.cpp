#include "engine/render/PhysicsParticleCollision.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

bool PhysicsLineCast(Physics2D& physics, Vec2 from, Vec2 to, LayerMask mask, ParticleHit& hit) {
  // Triggers do not stop particles, and a particle already inside a collider (a drop born in
  // the body that bleeds) flies out rather than sticking to it.
  RaycastHit2D h;
  if (!physics.FirstSolidHit(from, to, mask, h)) return false;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.object = &h.collider->gameObject();
  hit.collider = h.collider;
  return true;
}

}  // namespace engine
