/*
 * Supplies what the guns build on: the barrel's direction and muzzle point, turning to an aim, and
 * pacing held fire. Direction and muzzle are worked out from the barrel and tip objects on each
 * call, so they follow the weapon as it turns. A zero direction is the shared sign that a weapon
 * cannot fire. It is looked for in the template by the field check and again in Awake, and the
 * firing code tests for it too.
 */
#include "game/weapons/Weapon.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateNode.h"
#include "engine/content/TemplatePath.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Extensions.h"
#include "game/core/Logger.h"
#include "game/core/SoundManager.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(Weapon)

namespace {

std::optional<std::string> TextField(const engine::ComponentDescription& c, std::string_view name) {
  // A field of the right name that holds something other than text is passed over, so the result
  // is then none.
  for (const auto& [key, v] : c.fields) {
    if (key == name && v.value.is_string()) return v.value.get<std::string>();
  }
  return std::nullopt;
}

engine::Vec3 VectorProperty(const engine::NodeDescription& node, const char* key, engine::Vec3 otherwise) {
  auto it = node.properties.find(key);
  if (it == node.properties.end() || !it->second.value.is_array()) return otherwise;
  const nlohmann::json& a = it->second.value;
  // Components that are absent or not numbers keep the fallback: [2] read with a fallback of {1,
  // 1, 1} gives {2, 1, 1}.
  float v[3] = {otherwise.x, otherwise.y, otherwise.z};
  for (size_t i = 0; i < 3 && i < a.size(); ++i) {
    if (a[i].is_number()) v[i] = a[i].get<float>();
  }
  return {v[0], v[1], v[2]};
}

// Where the object at `path` of a template sits in the frame of its root, as the template's
// positions, rotations and scales place it; none when the template has no such object.
std::optional<engine::Vec3> PointInTemplate(const engine::NodeDescription& root, std::string_view path) {
  std::vector<const engine::NodeDescription*> chain;
  auto onStep = [&](const engine::NodeDescription& n) { chain.push_back(&n); };
  if (!engine::FollowTemplatePath(root, path, onStep)) return std::nullopt;
  engine::Vec3 p{};
  // The walk goes from the object back towards the root, and each node scales, then rotates, then
  // shifts the point into its parent's frame. A tip at x = 1 under a node at x = 2 with scale 2
  // and no rotation ends at 2 + 1 * 2 = 4.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    engine::Vec3 scale = VectorProperty(**it, "scale", {1, 1, 1});
    engine::Quat turn = engine::Quat::Euler(VectorProperty(**it, "rotation", {}));
    p = VectorProperty(**it, "position", {}) + turn.Rotate({p.x * scale.x, p.y * scale.y, p.z * scale.z});
  }
  return p;
}

}  // namespace

void Weapon::DeclareFields(engine::Fields<Weapon>& f) {
  f.Add("isAutomatic", &Weapon::isAutomatic)
      .Add("barrel", &Weapon::barrel)
      .Required()
      .Add("barrelTip", &Weapon::barrelTip)
      .Required()
      .CheckInTemplate([](const engine::ComponentDescription& c, const engine::NodeDescription& root) -> std::string {
        std::optional<std::string> from = TextField(c, "barrel"), to = TextField(c, "barrelTip");
        std::optional<engine::Vec3> a = from ? PointInTemplate(root, *from) : std::nullopt;
        std::optional<engine::Vec3> b = to ? PointInTemplate(root, *to) : std::nullopt;
        // A path that cannot be resolved gives no message here; the complaint is for two points
        // that were both found and lie within 1e-5 of each other.
        if (!a || !b || (*b - *a).Length() > 1e-5f) return "";
        return "the barrel and the barrelTip are at one point, so the weapon has no direction to fire in";
      })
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
  // The sign of scale.y records the current flip, so it changes when the aim crosses sides and not
  // on repeated calls. Aiming at (-1, 0) turns a scale.y of 1 into -1, and a further aim to the
  // left leaves it. Straight up or down counts as right.
  if ((direction.x < 0 && scale.y > 0) || (direction.x >= 0 && scale.y < 0)) {
    scale.y = -scale.y;
    t.SetLocalScale(scale);
  }
}

void Weapon::StartShootContinous() {
  // This call is what runs the timer down. With a shotRate of 0.1 and frames of 0.04 s, a shot is
  // followed by 0.06, 0.02 and -0.02, so the next one comes three frames later.
  shootingTimer -= time().deltaTime;
  if (shootingTimer <= 0) {
    // ShootSingle is virtual, so each kind of gun fires its own shot here, and one that is
    // reloading ignores the call.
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
