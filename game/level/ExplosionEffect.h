// The visual an explosion leaves: it starts the camera shake and the bang for the explosive
// that made it, and fades its flash of light. Its particles remove the object when done.
#pragma once

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Light2D.h"

namespace game {

class ExplosionEffect : public engine::Component {
 public:
  engine::AudioClipPtr explosionSound;  // not played: the explosive passes its own
  engine::Handle<engine::Light2D> flash;
  float flashTime = 0.25f;  // seconds for the flash to die out

  static void DeclareFields(engine::Fields<ExplosionEffect>& f);

  // Shakes as CameraManager::ShakeCamera does.
  void SetCameraShakeParams(float shakeIntensity, float shakeTime);
  void PlaySound(const engine::AudioClipPtr& explosionSound);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float flashIntensity_ = 0;
  float flashAge_ = 0;
};

}  // namespace game
