#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// Any simple polygon, convex or not, in either winding; it is split into convex pieces of at
// most eight corners, as Box2D needs.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> p);

  static void DeclareFields(Fields<PolygonCollider2D>& f);

 protected:
  bool BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const override;
  std::vector<Vec2> LocalOutline() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
