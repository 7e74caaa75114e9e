#include "game/weapons/Weapon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Extensions.h"
#include "game/core/Logger.h"
#include "game/core/SoundManager.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(Weapon)

void Weapon::DeclareFields(engine::Fields<Weapon>& f) {
  f.Add("isAutomatic", &Weapon::isAutomatic)
      .Add("barrel", &Weapon::barrel)
      .Required()
      .Add("barrelTip", &Weapon::barrelTip)
      .Required()
      .Add("muzzleFlashPoint", &Weapon::muzzleFlashPoint)
      .Add("shotRate", &Weapon::shotRate)
      .Add("deploySound", &Weapon::deploySound)
      .Add("shootSounds", &Weapon::shootSounds);
}

void Weapon::Awake() {
  if (GetBarelDirection() == engine::Vec3{}) {
    Logger::Err("Weapon '" + gameObject().name() + "' has no barrel direction: its barrel and barrelTip must be two different points");
  }
}

void Weapon::Delete() {
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  engine::Destroy(&gameObject());
}

void Weapon::RotateTo(engine::Vec2 direction) {
  if (direction.SqrLength() <= 0) return;
  engine::Transform& t = transform();
  t.SetEulerAngles({0, 0, Extensions::GetAngle(direction)});
  engine::Vec3 scale = t.localScale();
  if ((direction.x < 0 && scale.y > 0) || (direction.x >= 0 && scale.y < 0)) {
    scale.y = -scale.y;
    t.SetLocalScale(scale);
  }
}

void Weapon::StartShootContinous() {
  shootingTimer -= time().deltaTime;
  if (shootingTimer <= 0) {
    ShootSingle();
    shootingTimer = shotRate;
  }
}

void Weapon::Deploy() {
  if (!deploySound) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayWeaponOneShot(deploySound, 1);
}

engine::Vec3 Weapon::GetBarelDirection() const {
  engine::GameObject* from = barrel.Get();
  engine::GameObject* to = barrelTip.Get();
  if (!from || !to) return {};
  return Extensions::DirectionTo(from->transform(), to->transform());
}

engine::Vec3 Weapon::MuzzlePosition() const {
  engine::GameObject* tip = barrelTip.Get();
  return tip ? tip->transform().position() : transform().position();
}

engine::Vec3 Weapon::AlongBarrel(engine::Vec3 euler, engine::Vec3 barrelDirection) {
  return Extensions::WithZAngleOf(euler, barrelDirection, 0.0f);
}

}  // namespace game
