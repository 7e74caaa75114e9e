/*
 * Gives a piece of debris its own health and its own break. Contacts only rattle; a plain impact
 * creates an effect and takes health, and the loss that reaches 0 calls Die, which plays the
 * sound, spawns the effect and the smaller pieces and queues the destruction. Health is filled
 * from maxHealth in Awake, before which impacts would cost nothing.
 */
#include "game/level/DestructibleObjectRemnant.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SoundManager.h"
#include "game/level/Debris.h"
#include "game/level/DemageEffects.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(DestructibleObjectRemnant)

void DestructibleObjectRemnant::DeclareFields(engine::Fields<DestructibleObjectRemnant>& f) {
  f.Inherit<DemageTaker>();
  f.Add("maxHealth", &DestructibleObjectRemnant::maxHealth)
      .Add("demage", &DestructibleObjectRemnant::demage)
      .Add("impactParticlesPf", &DestructibleObjectRemnant::impactParticlesPf)
      .Add("deathParticlePf", &DestructibleObjectRemnant::deathParticlePf)
      .Add("sounds", &DestructibleObjectRemnant::sounds)
      .Add("dieSounds", &DestructibleObjectRemnant::dieSounds)
      .Add("parts", &DestructibleObjectRemnant::parts)
      .Add("explosionTorque", &DestructibleObjectRemnant::explosionTorque)
      .Add("explodeForce", &DestructibleObjectRemnant::explodeForce);
}

void DestructibleObjectRemnant::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Contacts cost no health here, unlike those of DestructibleObject, so pieces falling on each
  // other do not break by that alone.
  PlayContactKnocks(collision, sounds);
}

void DestructibleObjectRemnant::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float amount) {
  if (!impactParticlesPf.empty()) {
    if (engine::GameObject* effect = impactParticlesPf.Instantiate(&transform())) {
      // Turned to the normal itself, without the quarter-turn the pooled effects take.
      PlaceEffect(effect->transform(), p, normal, 0);
    }
  }
  // From 30 health, two hits of 20 leave 10 and then 0; the second calls Die, and a third finds 0
  // and does not.
  if (LoseHealth(health, amount)) Die();
}

void DestructibleObjectRemnant::Die() {
  // As whole objects do: the break on the ragdoll channel with no gap.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  SpawnEffectAt(deathParticlePf, transform().position());
  // Uses this transform as the whole, so each smaller piece lies relative to where the remnant is
  // now.
  SpawnDebris(parts, transform(), explosionTorque, explodeForce);
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  engine::Destroy(&gameObject());
}

void DestructibleObjectRemnant::GetConsumed() {
  // A piece already queued, by Die or by an earlier call, makes no second sound.
  if (gameObject().IsDestroyQueued()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  engine::Destroy(&gameObject());
}

}  // namespace game
