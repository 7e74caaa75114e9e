/*
 * Derives everything the belt does from one number, speed. Start caches the line's material and
 * the audio source; Update then sets the hum, surface speed, scroll and wheel turn from speed on
 * every frame. Flip therefore only has to negate speed.
 */
#include "game/level/ConveyorBelt.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

REGISTER_COMPONENT(ConveyorBelt)

void ConveyorBelt::DeclareFields(engine::Fields<ConveyorBelt>& f) {
  f.Inherit<SpawnableObject>();
  f.Add("speed", &ConveyorBelt::speed)
      .Add("surfaceEffector", &ConveyorBelt::surfaceEffector)
      .Add("lineRenderer", &ConveyorBelt::lineRenderer)
      .Add("loopSpeedFactor", &ConveyorBelt::loopSpeedFactor)
      .Add("wheelSpeedMultiplyer", &ConveyorBelt::wheelSpeedMultiplyer)
      .Add("leftWheel", &ConveyorBelt::leftWheel)
      .Add("rightWheel", &ConveyorBelt::rightWheel);
}

void ConveyorBelt::ApplySpeed() {
  if (engine::SurfaceEffector2D* e = surfaceEffector.Get()) e->speed = speed;
  // The scroll runs against the sign of speed: with the defaults 10 and 1.5, x is -15.
  if (material) material->SetVector(kDirection, {loopSpeedFactor * -speed, 0, 0, 0});
}

void ConveyorBelt::Start() {
  if (engine::LineRenderer* line = lineRenderer.Get()) material = &line->material();
  ApplySpeed();
  audioSource = GetComponent<engine::AudioSource>();
  // Silenced to agree with isRunning being false; the first Update starts the hum if speed is not
  // 0.
  if (engine::AudioSource* a = audioSource.Get()) a->Stop();
}

void ConveyorBelt::Update() {
  engine::AudioSource* a = audioSource.Get();
  // Acts only on a change between moving and still, so a flip from 10 to -10 leaves the hum
  // playing.
  if (speed != 0 && !isRunning) {
    isRunning = true;
    if (a) a->Play();
  } else if (speed == 0 && isRunning) {
    isRunning = false;
    if (a) a->Stop();
  }
  ApplySpeed();
  float turn = wheelSpeedMultiplyer * speed * time().deltaTime;
  for (auto* wheel : {leftWheel.Get(), rightWheel.Get()}) {
    if (!wheel) continue;
    engine::Vec3 e = wheel->transform().eulerAngles();
    wheel->transform().SetEulerAngles({e.x, e.y, e.z + turn});
  }
}

}  // namespace game
