#include "game/level/Ground.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

REGISTER_COMPONENT(Ground)

void Ground::Awake() {
  engine::SpriteRenderer* renderer = sr.Get();
  if (!renderer) return;
  engine::Bounds b = renderer->bounds();
  width = b.extents.x * 2;
  height = b.extents.y * 2;
  minX = -width / 2;
  maxX = width / 2;
  minY = -height / 2;
  maxY = height / 2;
  measuredScale_ = transform().lossyScale();
}

namespace {
float ScaleRatio(float now, float then) { return then != 0 ? std::fabs(now / then) : 1.0f; }
}  // namespace

float Ground::HalfWidth() const { return width / 2 * ScaleRatio(transform().lossyScale().x, measuredScale_.x); }
float Ground::HalfHeight() const { return height / 2 * ScaleRatio(transform().lossyScale().y, measuredScale_.y); }

}  // namespace game
