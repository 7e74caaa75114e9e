/*
 * Turns a shot into a projectile placed at the muzzle, together with its flash, light, recoil and
 * sound. Awake prepares the idle effects, ShootSingle sets them off, and UpdateMuzzleLight puts
 * the light out again from the per-frame update. A subclass that overrides Update but still fires
 * through ShootSingle has to call UpdateMuzzleLight itself.
 */
#include "game/weapons/ProjectileWeapon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/core/SoundManager.h"
#include "game/level/SpawnManager.h"
#include "game/weapons/Projectile.h"

namespace game {

REGISTER_COMPONENT(ProjectileWeapon)
REGISTER_COMPONENT(SingleShotProjectileWeapon)

void ProjectileWeapon::DeclareFields(engine::Fields<ProjectileWeapon>& f) {
  f.Inherit<Weapon>()
      .Add("projectilePf", &ProjectileWeapon::projectilePf)
      .Add("muzzleFlashPf", &ProjectileWeapon::muzzleFlashPf)
      .Add("useRaycast", &ProjectileWeapon::useRaycast)
      .Add("demageMask", &ProjectileWeapon::demageMask)
      .Add("aSource", &ProjectileWeapon::aSource)
      .Add("spotLight", &ProjectileWeapon::spotLight);
}

void ProjectileWeapon::Awake() {
  Weapon::Awake();
  if (engine::Light2D* light = spotLight.Get()) light->intensity = 0;
  animator = GetComponent<engine::ui::Animator>();
  if (muzzleFlashPf) {
    engine::GameObject* point = muzzleFlashPoint.Get();
    // The flash hangs under the muzzle flash point, or under the weapon itself when none is set,
    // so it moves with the gun. It is stopped below to stay dark until the first shot.
    engine::GameObject* flash = muzzleFlashPf.Instantiate(point ? &point->transform() : &transform());
    if (flash) {
      muzzleFlashGo = flash;
      muzzleFlash = flash->GetComponentInChildren<engine::ParticleSystem>(true);
      if (engine::ParticleSystem* p = muzzleFlash.Get()) p->Stop();
    }
  }
  Deploy();
}

void ProjectileWeapon::ShootSingle() {
  // A weapon whose barrel gives no direction fires nothing rather than shoot anywhere.
  if (GetBarelDirection() == engine::Vec3{}) return;
  // The result is not looked at: when the aiming ray finds nothing there is no projectile, yet the
  // flash, recoil and sound still play.
  SpawnProjectile();
  if (engine::ParticleSystem* flash = muzzleFlash.Get()) flash->Play();
  if (engine::Light2D* light = spotLight.Get()) {
    flickeTimer = kFlashTime;
    light->intensity = kFlashIntensity;
  }
  if (engine::ui::Animator* a = animator.Get()) a->SetTrigger(RECOIL_TRIGGER);
  if (engine::AudioSource* source = aSource.Get()) {
    // Stopping first makes a quick second shot start its sound from the beginning.
    if (source->isPlaying()) source->Stop();
    source->Play();
  } else if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayRandomWeaponOneShot(shootSounds, 1);
  }
}

engine::GameObject* ProjectileWeapon::SpawnProjectile() {
  if (!useRaycast) return CreateAtMuzzle(projectilePf);
  engine::Vec3 muzzle = MuzzlePosition();
  engine::Vec3 dir = GetBarelDirection();
  engine::RaycastHit2D hit = engine::Physics2D::Of(scene()).Raycast({muzzle.x, muzzle.y}, {dir.x, dir.y},
                                                                     engine::kPhysicsInfinity, demageMask);
  if (!hit || !demageMask.Contains(hit.collider->gameObject().layer())) return nullptr;
  engine::GameObject* o = CreateAtMuzzle(projectilePf);
  // Projectile's Start and Update read this stored hit to choose between flying to the point,
  // being thrown and going straight on, so it is handed over right after creation.
  if (Projectile* p = o ? o->GetComponent<Projectile>() : nullptr) p->MoveTo(hit);
  return o;
}

engine::GameObject* ProjectileWeapon::CreateAtMuzzle(const engine::TemplateRef& pf) {
  SpawnManager* spawn = SpawnManager::Instance();
  engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
  engine::GameObject* o = pf.Instantiate(container ? &container->transform() : nullptr);
  if (!o) return nullptr;
  engine::Transform& t = o->transform();
  t.SetPosition(MuzzlePosition());
  t.SetEulerAngles(AlongBarrel(t.eulerAngles(), GetBarelDirection()));
  return o;
}

void ProjectileWeapon::UpdateMuzzleLight() {
  // The timer is tested before it is reduced, so the light lasts through at least one update. With
  // frames of 0.016 s, the first update takes 0.01 to -0.006 and the second turns the light off.
  if (engine::Light2D* light = spotLight.Get(); light && flickeTimer <= 0 && light->intensity > 0) {
    light->intensity = 0;
  }
  flickeTimer -= time().deltaTime;
}

}  // namespace game
