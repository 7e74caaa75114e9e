// The solid colliders of one box of the world on chosen layers, gathered once from the broad
// phase (Physics2D::GatherSolids) so that many short segments inside the box, a particle
// system's drops in one frame, each test only those instead of walking the whole tree through
// every doll on the way. It holds Box2D's fixtures as they are now: cast at once, before
// anything can move, make or destroy a collider.
#pragma once

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

class b2Fixture;

namespace engine {

class Collider2D;

class SolidSet {
 public:
  // The pieces found; none means no segment inside the box can hit anything.
  size_t size() const { return pieces_.size(); }
  // False when the box was not finite or held too many pieces to be worth it: every segment
  // then takes the ordinary way.
  bool gathered() const { return gathered_; }

 private:
  friend class Physics2D;
  struct Piece {
    b2Fixture* fixture;
    int child;
    Collider2D* collider;
    Vec2 low, high;  // the broad phase's (fattened) box of this piece
  };
  bool Covers(Vec2 p) const { return p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y; }

  std::vector<Piece> pieces_;
  Vec2 min_, max_;
  LayerMask mask_;
  bool gathered_ = false;
};

}  // namespace engine
