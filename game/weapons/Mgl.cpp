/*
 * Fires one projectile through the base class, then refuses further shots until Update has counted
 * out the reload time and called Reload.
 */
#include "game/weapons/Mgl.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace game {

REGISTER_COMPONENT(Mgl)

void Mgl::ShootSingle() {
  if (reload.isShooting) return;
  ProjectileWeapon::ShootSingle();
  reload.isShooting = true;
}

void Mgl::Reload() {
  reload.isShooting = false;
  Deploy();
}

void Mgl::Update() {
  if (reload.Advance(time().deltaTime, shotRate)) Reload();
  // This Update replaces the base's, so the muzzle light would stay lit after a shot without this
  // call.
  UpdateMuzzleLight();
}

}  // namespace game
