/*
 * Turns the fan object about z each frame by rotationSpeed times the frame time, and does nothing
 * when no fan is set.
 */
#include "game/level/Ventilator.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

REGISTER_COMPONENT(Ventilator)

namespace {
float Wrap360(float a) {
  // fmod keeps the sign of its input: -30 stays -30 and is then lifted to 330.
  float w = std::fmod(a, 360.0f);
  return w < 0 ? w + 360 : w;
}
}  // namespace

void Ventilator::Update() {
  engine::GameObject* f = fan.Get();
  if (!f) return;
  engine::Vec3 e = f->transform().eulerAngles();
  f->transform().SetEulerAngles({Wrap360(e.x), Wrap360(e.y), Wrap360(e.z) + rotationSpeed * time().deltaTime});
}

}  // namespace game
