// Walls and floors: they give the level its play area.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Ground : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> sr;
  float width = 0, height = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static void DeclareFields(engine::Fields<Ground>& f) { f.Add("sr", &Ground::sr); }

  float GetRightEdge() const { return transform().position().x + HalfWidth(); }
  float GetLeftEdge() const { return transform().position().x - HalfWidth(); }
  float GetTopEdge() const { return transform().position().y + HalfHeight(); }
  float GetBottomEdge() const { return transform().position().y - HalfHeight(); }

 protected:
  void Awake() override;

 private:
  // Measured at the template's pose, then followed to the piece's actual scale so a level
  // that scales a piece still gets its real edges.
  float HalfWidth() const;
  float HalfHeight() const;
  engine::Vec3 measuredScale_{1, 1, 1};
};

}  // namespace game
