// The smallest piece of a broken object (a shard, a crumb, a splinter): it rattles on
// contacts, chips when hit, grinds under saws and at zero health vanishes in a puff.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "game/level/DemageEffects.h"
#include "game/ragdoll/IGiveDemage.h"
#include "game/ragdoll/ITakeDemage.h"

namespace game {

class RemnantPart : public engine::Component, public ITakeDemage, public IGiveDemage {
 public:
  float maxHealth = 100;
  float demage = 10;
  engine::TemplateRef impactParticlesPf;
  engine::TemplateRef continuousDemageParticlesPf;
  engine::TemplateRef deathParticlePf;
  std::vector<engine::AudioClipPtr> impactSounds;
  std::vector<engine::AudioClipPtr> dieSounds;

  float health = 0;
  ImpactEffectPool impactParticles;
  ContinuousDemageEffect continuousDemageParticles;

  static void DeclareFields(engine::Fields<RemnantPart>& f);

  void TakeDemage(float) final {}
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) final;
  // A hit that names its sender grinds it instead.
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage, engine::GameObject* sender) final;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) final;

  bool IsFixed() const final { return false; }
  float MaxDemageAmount() final { return demage; }
  void DemageGivent() final {}

  virtual void Die();
  // Taken in by the magic box: its puff shows at `p` in the sorting layer and order given.
  void GetConsumed(engine::Vec3 p, const std::string& sortingLayerName, int sortingOrder);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LoseHealth(float amount);
  engine::GameObject* Puff(engine::Vec3 at);
};

}  // namespace game
