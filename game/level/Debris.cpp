/*
 * Helpers shared by the things that break: a guarded subtraction of health, and the spawning of
 * effects and debris. SpawnEffectAt and SpawnDebris both take their parent from SpawnContainerOf,
 * so without a spawn manager they go on with a null parent.
 */
#include "game/level/Debris.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/SpawnManager.h"

namespace game {

bool LoseHealth(float& health, float amount) {
  // Health already at 0 gives false, so the break is reported once: from 5, losses of 8 and 3
  // return true, then false.
  if (health <= 0) return false;
  health -= amount;
  if (health < 0) health = 0;
  return health == 0;
}

engine::Transform* SpawnContainerOf() {
  SpawnManager* spawn = SpawnManager::Instance();
  engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
  return container ? &container->transform() : nullptr;
}

engine::GameObject* SpawnEffectAt(const engine::TemplateRef& pf, engine::Vec3 at) {
  if (pf.empty()) return nullptr;
  return pf.InstantiateAt(SpawnContainerOf(), at);
}

void SpawnDebris(const std::vector<engine::TemplateRef>& parts, const engine::Transform& whole, float torque,
                 float upward) {
  engine::Transform* container = SpawnContainerOf();
  float turn = whole.eulerAngles().z;
  for (const engine::TemplateRef& part : parts) {
    engine::GameObject* piece = part.Instantiate(container);
    if (!piece) continue;
    engine::Transform& t = piece->transform();
    // Offset and turn are read before the piece is moved, because the setters below overwrite
    // them. A piece turned 15 in a whole turned 30 ends at 45.
    engine::Vec3 offset = t.localPosition();
    float ownTurn = t.localEulerAngles().z;
    t.SetPosition(whole.TransformPoint({offset.x, offset.y, 0}));
    t.SetEulerAngles({0, 0, turn + ownTurn});
    piece->SetActive(true);
    if (auto* rb = piece->GetComponent<engine::Rigidbody2D>()) {
      rb->AddTorque(engine::Random::Global().Range(-torque, torque));
      rb->AddForce({0, upward}, engine::ForceMode2D::Impulse);
    }
  }
}

}  // namespace game
