/*
 * Declares the fields beam weapons add to those of Weapon: the damage, the target mask and the
 * held-fire sound source.
 */
#include "game/weapons/RaycastWeapon.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(RaycastWeapon)

void RaycastWeapon::DeclareFields(engine::Fields<RaycastWeapon>& f) {
  f.Inherit<Weapon>()
      .Add("demage", &RaycastWeapon::demage)
      .Add("targetMask", &RaycastWeapon::targetMask)
      .Add("continuousAudioSource", &RaycastWeapon::continuousAudioSource);
}

}  // namespace game
