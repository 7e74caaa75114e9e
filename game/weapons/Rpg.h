// The rocket launcher: one rocket, then a reload of `shotRate` seconds. The loaded rocket
// shows on the launcher until it is fired.
#pragma once

#include "game/weapons/OneShotReload.h"
#include "game/weapons/ProjectileWeapon.h"

namespace game {

class Rpg : public ProjectileWeapon {
 public:
  engine::Handle<engine::GameObject> rocketPlaceholder;
  OneShotReload reload;

  static void DeclareFields(engine::Fields<Rpg>& f);

  // Ignored while reloading.
  void ShootSingle() override;
  void Reload();

 protected:
  void Start() override { Reload(); }
  void Update() override;
};

}  // namespace game
