/*
 * Flickers a light on a repeating timer. Start stores the authored intensity, and each Flicker
 * adds its random, noise-scaled amount to that stored base, so the changes do not pile up.
 */
#include "game/level/DungeonTorch.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Perlin.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

REGISTER_COMPONENT(DungeonTorch)

DungeonTorch::DungeonTorch() { RegisterInvokable("Flicker", [this] { Flicker(); }); }

void DungeonTorch::Start() {
  if (engine::Light2D* light = spotLight.Get()) baseIntensity = light->intensity;
  InvokeRepeating("Flicker", 0, flickerSpeed);
}

void DungeonTorch::Flicker() {
  engine::Light2D* light = spotLight.Get();
  if (!light) return;
  float amount = engine::Random::Global().Range(minIntensity, maxIntensity);
  // With base 1, amount 8 and noise 0.5 the intensity is 5.
  light->intensity = amount * engine::Perlin::Noise(time().time * flickerSpeed, 0) + baseIntensity;
}

}  // namespace game
