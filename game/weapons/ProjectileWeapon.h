// A gun that fires a projectile per shot, with a muzzle flash, a flash of light, a recoil
// animation and a shot sound. Aimed by ray cast it gives the projectile the point its barrel
// points at, so the shot lands exactly there; otherwise the projectile flies straight on.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Layers.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "game/weapons/Weapon.h"

namespace game {

class ProjectileWeapon : public Weapon {
 public:
  static constexpr const char* RECOIL_TRIGGER = "Recoil";
  static constexpr float kFlashTime = 0.01f;
  static constexpr float kFlashIntensity = 10;

  engine::TemplateRef projectilePf;
  engine::TemplateRef muzzleFlashPf;
  bool useRaycast = false;
  engine::LayerMask demageMask;  // what the aiming ray can hit
  engine::Handle<engine::AudioSource> aSource;
  engine::Handle<engine::Light2D> spotLight;
  // Run time.
  engine::Handle<engine::ParticleSystem> muzzleFlash;
  engine::Handle<engine::GameObject> muzzleFlashGo;
  engine::Handle<engine::ui::Animator> animator;
  float flickeTimer = 0;

  static void DeclareFields(engine::Fields<ProjectileWeapon>& f);

  void ShootSingle() override;

 protected:
  void Awake() override;
  void Update() override { UpdateMuzzleLight(); }
  void UpdateMuzzleLight();
  // The projectile of one shot; none when the aiming ray finds nothing.
  engine::GameObject* SpawnProjectile();
  // An object of `pf` under the spawn container, at the muzzle, turned to the barrel.
  engine::GameObject* CreateAtMuzzle(const engine::TemplateRef& pf);
};

// An ordinary gun: every press (or every `shotRate` of a held trigger) fires.
class SingleShotProjectileWeapon : public ProjectileWeapon {
 public:
  static void DeclareFields(engine::Fields<SingleShotProjectileWeapon>& f) { f.Inherit<ProjectileWeapon>(); }
};

}  // namespace game
