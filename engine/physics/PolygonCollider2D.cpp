/*
 * Turns an editable outline into the convex Box2D polygons a collider needs. SetPoints only stores
 * the corners and marks the shape changed; checking waits until BuildShapes, which maps the
 * corners into the body's frame, splits the outline and hands each usable piece to the sink.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

void PolygonCollider2D::DeclareFields(Fields<PolygonCollider2D>& f) {
  f.Inherit<Collider2D>().Add("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
  points_ = std::move(p);
  MarkShapeChanged();
}

std::vector<Vec2> PolygonCollider2D::LocalOutline() const { return points_; }

// True means at least one piece reached the sink; each false return logs a reason first.
bool PolygonCollider2D::BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const {
  if (points_.size() < 3) {
    LogBadShape("fewer than three points");
    return false;
  }
  // Split in the body's frame, where scale and mirroring are already applied.
  std::vector<Vec2> outline;
  // The offset is added before the transform, so it scales and turns with the object. Testing the
  // mapped points then catches a bad offset or transform as well as a bad corner.
  for (Vec2 p : points_) outline.push_back(physics::FromB2(physics::LocalToFrame(transform(), p + offset(), bodyFrame)));
  for (Vec2 p : outline) {
    if (!physics::IsFinite(p)) {
      LogBadShape("a point that is not a finite number");
      return false;
    }
  }
  auto pieces = physics::DecomposeConvex(outline, b2_maxPolygonVertices);
  if (pieces.empty()) {
    // The area's sign follows the winding, hence fabs.
    LogBadShape(std::fabs(physics::SignedArea(outline)) < 1e-9f ? "no area" : "an outline that crosses itself");
    return false;
  }
  bool any = false;
  for (const auto& piece : pieces) {
    // Box2D welds corners closer than half its slop and needs three left with some area.
    std::vector<b2Vec2> pts;
    for (Vec2 p : piece) {
      b2Vec2 v = physics::ToB2(p);
      bool close = false;
      // The factors multiply out to one b2_linearSlop squared, so a corner within one slop of a
      // kept one is dropped.
      for (const b2Vec2& q : pts) close = close || b2DistanceSquared(v, q) < 0.25f * b2_linearSlop * b2_linearSlop * 4;
      if (!close) pts.push_back(v);
    }
    if (pts.size() < 3) continue;
    std::vector<Vec2> kept;
    for (auto& v : pts) kept.push_back(physics::FromB2(v));
    // Three separate corners can still lie almost on a line, which b2PolygonShape::Set cannot
    // take. A sliver with base 0.012 and height 0.0001 has area 0.0000006 and is skipped.
    if (std::fabs(physics::SignedArea(kept)) < 1e-6f) continue;
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    sink.Add(shape);
    any = true;
  }
  // Dropped pieces go unreported as long as one other piece was added.
  if (!any) LogBadShape("pieces too small to simulate");
  return any;
}

}  // namespace engine

REGISTER_COMPONENT(engine::PolygonCollider2D)
