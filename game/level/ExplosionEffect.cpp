/*
 * Fades the flash by itself, while the camera shake and the sound wait for their calls. Awake
 * stores the light's intensity, and Update scales that stored value by age instead of dimming the
 * current one.
 */
#include "game/level/ExplosionEffect.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/core/SoundManager.h"
#include "game/input/CameraManager.h"

namespace game {

REGISTER_COMPONENT(ExplosionEffect)

void ExplosionEffect::DeclareFields(engine::Fields<ExplosionEffect>& f) {
  f.Add("explosionSound", &ExplosionEffect::explosionSound)
      .Add("flash", &ExplosionEffect::flash)
      .Add("flashTime", &ExplosionEffect::flashTime);
}

void ExplosionEffect::SetCameraShakeParams(float shakeIntensity, float shakeTime) {
  if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera(shakeIntensity, shakeTime);
}

void ExplosionEffect::PlaySound(const engine::AudioClipPtr& clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosivesOneShot(clip, 1);
}

void ExplosionEffect::Awake() {
  if (engine::Light2D* light = flash.Get()) flashIntensity_ = light->intensity;
}

void ExplosionEffect::Update() {
  engine::Light2D* light = flash.Get();
  // The age may pass flashTime once: the update that steps from 0.24 to 0.26 still runs and writes
  // 0, and later ones stop here.
  if (!light || flashAge_ > flashTime) return;
  flashAge_ += time().deltaTime;
  // Out fast, then a slow glow: the square of what is left.
  float left = flashTime > 0 ? std::max(0.0f, 1 - flashAge_ / flashTime) : 0;
  // Halfway through the fade, left is 0.5 and the light is at a quarter.
  light->intensity = flashIntensity_ * left * left;
}

}  // namespace game
