// A placeable thing that breaks: crates, barrels, bottles, food. Hard contacts cost it health
// (with a knock whose loudness follows the impulse), hits show a burst of chips, grinding
// shows a continuous effect, and at zero health it bursts into its debris. The magic box
// consumes it through GetConsumed. It also hurts the body parts it strikes, by the impulse.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "game/level/DemageEffects.h"
#include "game/ragdoll/DemageTaker.h"
#include "game/ragdoll/IGiveDemage.h"

namespace game {

class DestructibleObject : public DemageTaker, public IGiveDemage {
 public:
  // A contact impulse of at most this makes no sound and costs nothing.
  static constexpr float kMinImpulse = 0.8f;

  float onCollisionImpulseCoeficient = 0.5f;
  float maxHealth = 100;
  float demage = 10;
  engine::TemplateRef impactParticlesPf;
  engine::TemplateRef continuousDemageParticlesPf;
  engine::TemplateRef deathParticlePf;
  std::vector<engine::AudioClipPtr> sounds;
  std::vector<engine::AudioClipPtr> dieSounds;
  // Debris made at death, each a template whose own pose is its place within the whole.
  std::vector<engine::TemplateRef> parts;
  float explosionTorque = 80;
  float explodeForce = 1;

  float health = 0;
  ImpactEffectPool impactParticles;
  ContinuousDemageEffect continuousDemageParticles;

  static void DeclareFields(engine::Fields<DestructibleObject>& f);

  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  // A hit that names its sender (a blast, a bullet) counts as a plain hit.
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage, engine::GameObject* sender) override;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;

  bool IsFixed() const final { return false; }
  float MaxDemageAmount() final { return demage; }
  void DemageGivent() final {}

  // Bursts into debris and goes; runs once, when health reaches 0.
  virtual void Die();
  // Taken in by the magic box: as Die, but the death effect shows at `p` (the box's mouth)
  // drawn in the sorting layer and order given; the debris still lies where the object was.
  void GetConsumed(engine::Vec3 p, const std::string& sortingLayerName, int sortingOrder);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;

  void LoseHealth(float amount);

 private:
  // The die sound, the debris, and the object gone; the death effect is placed by the caller.
  void Break();
};

}  // namespace game
