/*
 * Shoots an arrow with its own firing step instead of the base one, so the base's flash, light and
 * recoil take no part, and swaps the loaded arrow's visibility as the reload starts and ends.
 */
#include "game/weapons/Speargun.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/weapons/ArrowProjectile.h"

namespace game {

REGISTER_COMPONENT(Speargun)

void Speargun::DeclareFields(engine::Fields<Speargun>& f) {
  f.Inherit<ProjectileWeapon>()
      .Add("arrowPlaceHolder", &Speargun::arrowPlaceHolder)
      .Add("arrowProjectilePf", &Speargun::arrowProjectilePf);
}

void Speargun::ShootSingle() {
  if (reload.isShooting) return;
  engine::Vec3 dir = GetBarelDirection();
  // Leaving before isShooting is set means a shot without a direction costs no reload and keeps
  // the loaded arrow in view.
  if (dir == engine::Vec3{}) return;
  reload.isShooting = true;
  if (engine::GameObject* loaded = arrowPlaceHolder.Get()) loaded->SetActive(false);
  engine::GameObject* o = CreateAtMuzzle(arrowProjectilePf);
  if (ArrowProjectile* arrow = o ? o->GetComponent<ArrowProjectile>() : nullptr) arrow->Shoot({dir.x, dir.y});
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRandomWeaponOneShot(shootSounds, 1);
}

void Speargun::Reload() {
  if (engine::GameObject* loaded = arrowPlaceHolder.Get()) loaded->SetActive(true);
  reload.isShooting = false;
  Deploy();
}

}  // namespace game
