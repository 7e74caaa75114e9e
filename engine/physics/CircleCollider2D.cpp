/*
 * Turns a radius and offset into one Box2D circle in the body's frame, and marks the shape changed
 * when the radius is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BodyFrame.h"

namespace engine {

void CircleCollider2D::DeclareFields(Fields<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Add("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}

bool CircleCollider2D::BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const {
  b2Vec2 c = physics::LocalToFrame(transform(), offset(), bodyFrame);
  Vec3 s = transform().lossyScale();
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  if (!std::isfinite(r) || r <= 1e-5f || !physics::IsFinite(physics::FromB2(c))) {
    LogBadShape("a radius of zero");
    return false;
  }
  b2CircleShape shape;
  shape.m_p = c;
  shape.m_radius = r;
  sink.Add(shape);
  return true;
}

// Corners of the enclosing square, without the offset, which bounds() adds itself.
std::vector<Vec2> CircleCollider2D::LocalOutline() const {
  return {{-radius_, -radius_}, {radius_, -radius_}, {radius_, radius_}, {-radius_, radius_}};
}

}  // namespace engine

REGISTER_COMPONENT(engine::CircleCollider2D)
