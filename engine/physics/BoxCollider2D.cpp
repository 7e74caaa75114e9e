/*
 * A box collider that turns its size into a four-cornered Box2D polygon in the body's frame.
 * Changing the size marks the shape as changed.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void BoxCollider2D::DeclareFields(Fields<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Add("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  MarkShapeChanged();
}

// Centred on the origin, counterclockwise from the bottom left; BuildShapes adds the offset.
std::vector<Vec2> BoxCollider2D::LocalOutline() const {
  Vec2 h = size_ * 0.5f;
  return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

bool BoxCollider2D::BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const {
  std::vector<Vec2> corners;
  for (Vec2 p : LocalOutline()) corners.push_back(physics::FromB2(physics::LocalToFrame(transform(), p + offset(), bodyFrame)));
  // Mirroring reverses the winding and so the sign, hence the absolute value.
  float area = std::fabs(physics::SignedArea(corners));
  // Box2D merges corners closer than its slop, and a box needs four.
  float shortest = std::min((corners[1] - corners[0]).Length(), (corners[2] - corners[1]).Length());
  // Written as a negated comparison so that a NaN length is refused too.
  if (!std::isfinite(area) || !(shortest > b2_linearSlop)) {
    LogBadShape("a size of zero");
    return false;
  }
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = physics::ToB2(corners[static_cast<size_t>(i)]);
  b2PolygonShape shape;
  shape.Set(pts, 4);
  sink.Add(shape);
  return true;
}

}  // namespace engine

REGISTER_COMPONENT(engine::BoxCollider2D)
