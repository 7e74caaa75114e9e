// The grenade launcher: one grenade, then a reload of `shotRate` seconds.
#pragma once

#include "game/weapons/OneShotReload.h"
#include "game/weapons/ProjectileWeapon.h"

namespace game {

class Mgl : public ProjectileWeapon {
 public:
  OneShotReload reload;

  static void DeclareFields(engine::Fields<Mgl>& f) { f.Inherit<ProjectileWeapon>(); }

  // Ignored while reloading.
  void ShootSingle() override;
  void Reload();

 protected:
  void Start() override { Reload(); }
  void Update() override;
};

}  // namespace game
