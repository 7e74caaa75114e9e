// The laser: a pulse per press that wounds what it hits, or, when automatic, a beam held on
// the fire button that burns what it touches every frame, with a beam loop and a burning
// loop. The beam is drawn from the muzzle to what it hit and fades `decayTime` after it was
// last drawn.
#pragma once

#include "engine/physics/Collision2D.h"
#include "engine/render/LineRenderer.h"
#include "game/weapons/RaycastWeapon.h"

namespace game {

class Laser : public RaycastWeapon {
 public:
  float decayTime = 0.1f;  // seconds
  engine::Handle<engine::LineRenderer> lr;
  engine::Handle<engine::AudioSource> continuousDemageASource;
  float decayTimer = 0;

  static void DeclareFields(engine::Fields<Laser>& f);

  void ShootSingle() override;
  // Held fire deals the full `demage` on every frame it touches something.
  void StartShootContinous() override;
  void StopShootContinous() override;
  void DrawLine(engine::Vec3 start, engine::Vec3 end);
  bool IsBeamShown() const;

 protected:
  void OnCreated() override;
  void Update() override;

 private:
  // What the beam hits on `targetMask`; empty without a hit or a usable barrel.
  engine::RaycastHit2D CastBeam();
  void SetBeamShown(bool on);
};

}  // namespace game
