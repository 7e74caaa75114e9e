/*
 * Works out a level's camera box from the size of the collider's outline, scaled by the object and
 * centred on its position.
 */
#include "game/level/Confiner.h"

#include <algorithm>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

REGISTER_COMPONENT(Confiner)

BoxBounds Confiner::GetBoxBounds() const {
  BoxBounds b;
  engine::Vec3 p = transform().position();
  engine::PolygonCollider2D* c = pCollider.Get();
  // Without an outline the box shrinks to a single point at the object's position.
  if (!c || c->points().empty()) {
    b.minX = b.maxX = p.x;
    b.minY = b.maxY = p.y;
    return b;
  }
  float lo = std::numeric_limits<float>::infinity();
  float minX = lo, minY = lo, maxX = -lo, maxY = -lo;
  for (engine::Vec2 q : c->points()) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  engine::Vec3 s = transform().localScale();
  // Points spanning x 1 to 5 at scale 2 give a half width of 4; at position 10 the box runs from 6
  // to 14, wherever the points lie in the outline.
  float hw = (maxX - minX) * s.x * 0.5f;
  float hh = (maxY - minY) * s.y * 0.5f;
  b.minX = p.x - hw;
  b.maxX = p.x + hw;
  b.minY = p.y - hh;
  b.maxY = p.y + hh;
  return b;
}

}  // namespace game
