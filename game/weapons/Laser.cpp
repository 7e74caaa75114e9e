/*
 * Casts a ray from the muzzle and, where it meets something on the target mask, deals damage,
 * plays sound and draws a line to the spot. Pulses and held fire share that cast and the line
 * drawing, which restarts a countdown that Update runs down before it hides the line. The line
 * renderer's enabled state doubles as the record of whether the beam is on.
 */
#include "game/weapons/Laser.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/core/SoundManager.h"
#include "game/ragdoll/ITakeDemage.h"

namespace game {

REGISTER_COMPONENT(Laser)

void Laser::DeclareFields(engine::Fields<Laser>& f) {
  f.Inherit<RaycastWeapon>()
      .Add("decayTime", &Laser::decayTime)
      .Add("lr", &Laser::lr)
      .Required()
      .Add("continuousDemageASource", &Laser::continuousDemageASource)
      .Required();
}

void Laser::OnCreated() {
  // This replaces RaycastWeapon::OnCreated, so the deploy sound has to be asked for here.
  Deploy();
  SetBeamShown(false);
}

engine::RaycastHit2D Laser::CastBeam() {
  engine::Vec3 dir = GetBarelDirection();
  if (dir == engine::Vec3{}) return {};
  engine::Vec3 muzzle = MuzzlePosition();
  engine::RaycastHit2D hit = engine::Physics2D::Of(scene()).Raycast({muzzle.x, muzzle.y}, {dir.x, dir.y},
                                                                     engine::kPhysicsInfinity, targetMask);
  // The layer is tested again on the object that holds the collider, and a hit off the mask counts
  // as a miss.
  if (hit && !targetMask.Contains(hit.collider->gameObject().layer())) return {};
  return hit;
}

void Laser::ShootSingle() {
  engine::RaycastHit2D hit = CastBeam();
  if (!hit) return;
  engine::Vec3 point{hit.point.x, hit.point.y, 0};
  if (auto* taker = hit.collider->gameObject().GetComponent<ITakeDemage>()) {
    taker->TakeImpactDemage(point, {hit.normal.x, hit.normal.y, 0}, demage, &gameObject());
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRandomWeaponOneShot(shootSounds, 1);
  DrawLine(MuzzlePosition(), point);
}

void Laser::StartShootContinous() {
  engine::RaycastHit2D hit = CastBeam();
  if (!hit) return;
  engine::Vec3 point{hit.point.x, hit.point.y, 0};
  if (auto* taker = hit.collider->gameObject().GetComponent<ITakeDemage>()) {
    taker->TakeContinuousDemage(point, {hit.normal.x, hit.normal.y, 0}, demage);
    if (engine::AudioSource* burn = continuousDemageASource.Get(); burn && !burn->isPlaying()) burn->Play();
  }
  // The loop starts when the beam goes from hidden to shown. DrawLine enables the beam, so this
  // test has to come before it.
  if (engine::AudioSource* loop = continuousAudioSource.Get(); loop && !IsBeamShown()) loop->Play();
  DrawLine(MuzzlePosition(), point);
}

void Laser::StopShootContinous() {
  SetBeamShown(false);
  if (engine::AudioSource* loop = continuousAudioSource.Get()) loop->Stop();
  if (engine::AudioSource* burn = continuousDemageASource.Get(); burn && burn->isPlaying()) burn->Stop();
}

void Laser::DrawLine(engine::Vec3 start, engine::Vec3 end) {
  decayTimer = decayTime;
  if (engine::LineRenderer* line = lr.Get()) {
    line->SetPositions({start, end});
    SetBeamShown(true);
  }
}

void Laser::Update() {
  // With a decayTime of 0.1 and frames of 0.04 s the timer goes 0.06, 0.02, -0.02, and the fourth
  // Update hides the beam. Held fire that keeps hitting keeps resetting the timer.
  if (decayTimer > 0) {
    decayTimer -= time().deltaTime;
  } else if (IsBeamShown()) {
    SetBeamShown(false);
  }
}

bool Laser::IsBeamShown() const {
  engine::LineRenderer* line = lr.Get();
  return line && line->enabled();
}

void Laser::SetBeamShown(bool on) {
  if (engine::LineRenderer* line = lr.Get()) line->SetEnabled(on);
}

}  // namespace game
