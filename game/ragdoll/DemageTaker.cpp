/*
 * Picks the hardest contact out of a collision in one pass over its contacts, keeping the best so
 * far.
 */
#include "game/ragdoll/DemageTaker.h"

namespace game {

engine::ContactPoint2D DemageTaker::MaxContactOf(const engine::Collision2D& collision) {
  engine::ContactPoint2D best;
  for (const engine::ContactPoint2D& c : collision.contacts) {
    if (c.normalImpulse > best.normalImpulse) best = c;
  }
  return best;
}

}  // namespace game
