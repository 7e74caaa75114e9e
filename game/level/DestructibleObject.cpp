/*
 * Takes a breakable object from full health to its debris. Collisions, impacts and grinding all
 * end in LoseHealth, which calls Die on the one loss that brings health to 0. Die and GetConsumed
 * differ in where the death effect goes and how it is drawn, then share Break. Awake has to run
 * before any damage, since health starts at 0 and a loss at 0 is ignored.
 */
#include "game/level/DestructibleObject.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/level/Debris.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(DestructibleObject)

void DestructibleObject::DeclareFields(engine::Fields<DestructibleObject>& f) {
  f.Inherit<DemageTaker>();
  f.Add("onCollisionImpulseCoeficient", &DestructibleObject::onCollisionImpulseCoeficient)
      .Add("maxHealth", &DestructibleObject::maxHealth)
      .Add("demage", &DestructibleObject::demage)
      .Add("impactParticlesPf", &DestructibleObject::impactParticlesPf)
      .Add("continuousDemageParticlesPf", &DestructibleObject::continuousDemageParticlesPf)
      .Add("deathParticlePf", &DestructibleObject::deathParticlePf)
      .Add("sounds", &DestructibleObject::sounds)
      .Add("dieSounds", &DestructibleObject::dieSounds)
      .Add("parts", &DestructibleObject::parts)
      .Add("explosionTorque", &DestructibleObject::explosionTorque)
      .Add("explodeForce", &DestructibleObject::explodeForce);
}

void DestructibleObject::Awake() {
  health = maxHealth;
  continuousDemageParticles.Make(continuousDemageParticlesPf, transform());
}

void DestructibleObject::Update() {
  if (health > 0) continuousDemageParticles.EndFrame();
}

void DestructibleObject::LoseHealth(float amount) {
  // The qualifier selects the free function from Debris; the bare name would find this
  // one-argument member instead.
  if (game::LoseHealth(health, amount)) Die();
}

void DestructibleObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Only the contact picked by GetMaxContact counts, so one collision gives at most one knock and
  // one loss, however many points touch.
  engine::ContactPoint2D c = GetMaxContact(collision);
  if (c.normalImpulse <= kMinImpulse) return;
  // Knocks go on the impact channel with no gap, so a tumbling crate sounds on every hit.
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayImpactRandomOneShot(sounds, Utils::InterpolateValue(c.normalImpulse, 1, 10, 0, 0.7f), 0);
  }
  // With the default coefficient of 0.5, an impulse of 20 costs 10 health.
  LoseHealth(c.normalImpulse * onCollisionImpulseCoeficient);
}

void DestructibleObject::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float amount) {
  impactParticles.PlayAt(impactParticlesPf, transform(), p, normal);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayImpactRandomOneShot(sounds, 1, 0);
  LoseHealth(amount);
}

void DestructibleObject::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float amount, engine::GameObject*) {
  TakeImpactDemage(p, normal, amount);
}

void DestructibleObject::TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float amount) {
  // Grinding can go on after the health is gone; returning here keeps the effect from being shown
  // again.
  if (health <= 0) return;
  // Noted before the loss, because the loss may lead to Die, which queues this object for
  // destruction.
  continuousDemageParticles.Hit(p, normal);
  LoseHealth(amount);
}

void DestructibleObject::Die() {
  SpawnEffectAt(deathParticlePf, transform().position());
  Break();
}

void DestructibleObject::GetConsumed(engine::Vec3 p, const std::string& sortingLayerName, int sortingOrder) {
  // Already going (broken or consumed this frame): its debris is out once.
  if (gameObject().IsDestroyQueued()) return;
  engine::GameObject* effect = SpawnEffectAt(deathParticlePf, p);
  // An effect without a renderer on its own object keeps the drawing order it has, and a missing
  // effect does not stop the break.
  if (engine::Renderer* r = effect ? effect->GetComponent<engine::Renderer>() : nullptr) {
    r->SetSortingLayer(sortingLayerName);
    r->sortingOrder = sortingOrder;
  }
  Break();
}

void DestructibleObject::Break() {
  // Breaking is a ragdoll-channel sound with no gap: it must not be swallowed by the knocks.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  // The pieces are placed from this object's transform, so they are made before it is given up for
  // destruction.
  SpawnDebris(parts, transform(), explosionTorque, explodeForce);
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  // This also sets the mark that GetConsumed tests, whether Break was reached from Die or from
  // GetConsumed itself.
  engine::Destroy(&gameObject());
}

}  // namespace game
