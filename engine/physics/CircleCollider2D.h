#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// The radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

  static void DeclareFields(Fields<CircleCollider2D>& f);

 protected:
  bool BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const override;
  std::vector<Vec2> LocalOutline() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
