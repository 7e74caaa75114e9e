/*
 * Eases a body's rotation toward the current target by the shorter way round, beginning with the
 * rest values that Start loads through Reset.
 */
#include "game/ragdoll/Balance.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace game {

REGISTER_COMPONENT(Balance)

float Balance::ShortestTurn(float from, float to) {
  float d = to - from;
  // From 350 to 10 the difference of -340 becomes 20.
  d -= 360.0f * std::floor(d / 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

void Balance::Start() {
  rb = GetComponent<engine::Rigidbody2D>();
  Reset();
}

void Balance::Update() {
  engine::Rigidbody2D* body = rb.Get();
  if (!body) return;
  float r = body->rotation();
  // The cap stops a long frame from overshooting: 10 × 0.2 s gives 2, cut to 1.
  float t = std::clamp(currentForce * time().deltaTime, 0.0f, 1.0f);
  body->MoveRotation(r + ShortestTurn(r, currentTargetRotation) * t);
}

}  // namespace game
