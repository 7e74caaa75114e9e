// An axis-aligned box in world space, as renderers and colliders report their extent.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Stores a box as centre and half size and works its corners out on demand; the tests and
// Encapsulate all go through those corners. Faces belong to the box, so boxes that merely touch
// intersect.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size

  Bounds() = default;
  Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(Vec3 p) const {
    Vec3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Only grows the box. With x from 0 to 2, a point at x = 5 gives centre 2.5 and extent 2.5.
  void Encapsulate(Vec3 p) {
    Vec3 a = min(), b = max();
    *this = FromMinMax({std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)},
                       {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)});
  }
  bool Intersects(const Bounds& o) const {
    Vec3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
};

}  // namespace engine
