/*
 * Mirrors the chair by negating its local x scale, so a second flip restores it.
 */
#include "game/level/Chair.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

REGISTER_COMPONENT(Chair)

void Chair::Flip() {
  engine::Vec3 s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y, s.z});
}

}  // namespace game
