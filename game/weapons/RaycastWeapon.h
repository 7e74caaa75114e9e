// The base of the beam weapons: they hurt along a ray from the muzzle, with no projectile.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "game/weapons/Weapon.h"

namespace game {

class RaycastWeapon : public Weapon {
 public:
  float demage = 0;  // of a pulse, and of every frame of held fire
  engine::LayerMask targetMask;
  engine::Handle<engine::AudioSource> continuousAudioSource;  // the beam's loop while held

  static void DeclareFields(engine::Fields<RaycastWeapon>& f);

 protected:
  void Awake() override {
    Weapon::Awake();
    OnCreated();
  }
  // The creation step of the kind; the base plays the deploy sound.
  virtual void OnCreated() { Deploy(); }
};

}  // namespace game
