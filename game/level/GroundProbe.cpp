/*
 * Tests for ground once a frame and raises an event when the answer changes. Start stores the
 * first answer silently, so listeners hear only of later changes. Update refreshes the origin and
 * direction first, because the test reads both from the fields.
 */
#include "game/level/GroundProbe.h"

#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Extensions.h"

namespace game {

REGISTER_COMPONENT(GroundProbe)

void GroundProbe::DeclareFields(engine::Fields<GroundProbe>& f) {
  f.Add("groundLayer", &GroundProbe::groundLayer)
      .Add("distance", &GroundProbe::distance)
      .Add("maxDistance", &GroundProbe::maxDistance)
      .Add("target", &GroundProbe::target)
      .Add("direction", &GroundProbe::direction);
}

float GroundProbe::DistanceToGround() {
  engine::RaycastHit2D hit = engine::Physics2D::Of(scene()).Raycast(origin, direction, distance, groundLayer);
  // Infinity exceeds any finite reach, so a miss counts as off the ground.
  if (!hit) return std::numeric_limits<float>::infinity();
  return (hit.point - origin).SqrLength();
}

void GroundProbe::Start() { isGrounded = Test(); }

void GroundProbe::Update() {
  engine::Vec3 p = transform().position();
  origin = {p.x, p.y};
  // Without a target the direction keeps its last value.
  if (engine::GameObject* t = target.Get()) {
    engine::Vec3 to = t->transform().position();
    direction = Extensions::DirectionTo(origin, engine::Vec2{to.x, to.y});
  }
  bool grounded = Test();
  if (grounded == isGrounded) return;
  // Stored before the event, so a listener reading `isGrounded` sees the new state.
  isGrounded = grounded;
  if (grounded) OnGrounded.Raise(this);
  else OnOffGround.Raise(this);
}

}  // namespace game
