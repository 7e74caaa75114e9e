#include "engine/render/PhysicsParticleCollision.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

bool PhysicsLineCast(Physics2D& physics, Vec2 from, Vec2 to, LayerMask mask, ParticleHit& hit) {
  Vec2 d = to - from;
  float length = d.Length();
  if (length <= 1e-6f) return false;
  for (const RaycastHit2D& h : physics.RaycastAll(from, d / length, length, mask)) {
    // Triggers do not stop particles, and a particle already inside a collider (a drop born in
    // the body that bleeds) flies out rather than sticking to it.
    if (!h.collider || h.collider->isTrigger() || h.fraction <= 0) continue;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.object = &h.collider->gameObject();
    hit.collider = h.collider;
    return true;
  }
  return false;
}

}  // namespace engine
