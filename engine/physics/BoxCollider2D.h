/*
 * Declares a box collider that starts 1 by 1 and plugs into Collider2D by overriding BuildShapes
 * and LocalOutline.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

  static void DeclareFields(Fields<BoxCollider2D>& f);

 protected:
  bool BuildShapes(ShapeSink& sink, const b2Transform& bodyFrame) const override;
  std::vector<Vec2> LocalOutline() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
