/*
 * Hides the rocket shown on the launcher when a shot goes off and brings it back when the reload
 * ends.
 */
#include "game/weapons/Rpg.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"

namespace game {

REGISTER_COMPONENT(Rpg)

void Rpg::DeclareFields(engine::Fields<Rpg>& f) {
  f.Inherit<ProjectileWeapon>().Add("rocketPlaceholder", &Rpg::rocketPlaceholder);
}

void Rpg::ShootSingle() {
  if (reload.isShooting) return;
  ProjectileWeapon::ShootSingle();
  reload.isShooting = true;
  if (engine::GameObject* rocket = rocketPlaceholder.Get()) rocket->SetActive(false);
}

void Rpg::Reload() {
  if (engine::GameObject* rocket = rocketPlaceholder.Get()) rocket->SetActive(true);
  // Advance resets its timer but leaves isShooting set, so without this line no second rocket
  // could be fired.
  reload.isShooting = false;
  Deploy();
}

void Rpg::Update() {
  if (reload.Advance(time().deltaTime, shotRate)) Reload();
  UpdateMuzzleLight();
}

}  // namespace game
