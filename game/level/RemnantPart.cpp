/*
 * Takes a small piece from full health to its puff. A plain impact plays a pooled effect, while
 * continuous damage and hits with a sender share the grinding effect; both ways lose health
 * through LoseHealth, which leads to Die. Die and GetConsumed both end in Puff and differ in where
 * the effect shows and how it is sorted.
 */
#include "game/level/RemnantPart.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SoundManager.h"
#include "game/level/Debris.h"

namespace game {

REGISTER_COMPONENT(RemnantPart)

void RemnantPart::DeclareFields(engine::Fields<RemnantPart>& f) {
  f.Add("maxHealth", &RemnantPart::maxHealth)
      .Add("demage", &RemnantPart::demage)
      .Add("impactParticlesPf", &RemnantPart::impactParticlesPf)
      .Add("continuousDemageParticlesPf", &RemnantPart::continuousDemageParticlesPf)
      .Add("deathParticlePf", &RemnantPart::deathParticlePf)
      .Add("impactSounds", &RemnantPart::impactSounds)
      .Add("dieSounds", &RemnantPart::dieSounds);
}

void RemnantPart::Awake() {
  health = maxHealth;
  continuousDemageParticles.Make(continuousDemageParticlesPf, transform());
}

void RemnantPart::Update() {
  if (health > 0) continuousDemageParticles.EndFrame();
}

void RemnantPart::LoseHealth(float amount) {
  // The qualifier is needed: the member of the same name hides the free function, and a plain call
  // would not find it.
  if (game::LoseHealth(health, amount)) Die();
}

void RemnantPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  PlayContactKnocks(collision, impactSounds);
}

void RemnantPart::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float amount) {
  impactParticles.PlayAt(impactParticlesPf, transform(), p, normal);
  LoseHealth(amount);
}

void RemnantPart::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float amount, engine::GameObject*) {
  TakeContinuousDemage(p, normal, amount);
}

void RemnantPart::TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float amount) {
  // The object can still be hit between its death and its removal; without this the grinding
  // effect that Die hid could show again.
  if (health <= 0) return;
  continuousDemageParticles.Hit(p, normal);
  LoseHealth(amount);
}

engine::GameObject* RemnantPart::Puff(engine::Vec3 at) {
  // As whole objects do: the break on the ragdoll channel with no gap.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  engine::GameObject* effect = SpawnEffectAt(deathParticlePf, at);
  // Destruction is only queued, so the caller can go on to set up and start the returned effect,
  // which is null if none was made.
  engine::Destroy(&gameObject());
  return effect;
}

void RemnantPart::Die() {
  continuousDemageParticles.Hide();
  if (engine::GameObject* effect = Puff(transform().position())) {
    if (auto* ps = effect->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
  }
}

void RemnantPart::GetConsumed(engine::Vec3 p, const std::string& sortingLayerName, int sortingOrder) {
  // A piece that has already died or been consumed must not sound and puff a second time.
  if (gameObject().IsDestroyQueued()) return;
  if (engine::GameObject* effect = Puff(p)) {
    if (auto* ps = effect->GetComponentInChildren<engine::ParticleSystem>(true)) {
      // Sorted before it plays, so no particle appears in the wrong layer.
      ps->SetSortingLayer(sortingLayerName);
      ps->sortingOrder = sortingOrder;
      ps->Play();
    }
  }
}

}  // namespace game
