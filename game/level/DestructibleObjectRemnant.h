// A piece of a broken object that can break again: it rattles on contacts, loses health to
// hits (showing a chip effect each time) and at zero health bursts into smaller debris.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "game/ragdoll/DemageTaker.h"
#include "game/ragdoll/IGiveDemage.h"

namespace game {

class DestructibleObjectRemnant : public DemageTaker, public IGiveDemage {
 public:
  float maxHealth = 100;
  float demage = 10;
  // An object template made anew at each hit; it goes with the remnant.
  engine::TemplateRef impactParticlesPf;
  engine::TemplateRef deathParticlePf;
  std::vector<engine::AudioClipPtr> sounds;
  std::vector<engine::AudioClipPtr> dieSounds;
  std::vector<engine::TemplateRef> parts;
  float explosionTorque = 80;
  float explodeForce = 1;

  float health = 0;

  static void DeclareFields(engine::Fields<DestructibleObjectRemnant>& f);

  // Blasts and bullets (hits with a sender) and grinding leave it alone: the base's no-ops.
  using DemageTaker::TakeImpactDemage;
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;

  bool IsFixed() const final { return false; }
  float MaxDemageAmount() final { return demage; }
  void DemageGivent() final {}

  virtual void Die();
  // Taken in by the magic box: only its die sound; no effect, no debris.
  void GetConsumed();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override { health = maxHealth; }
};

}  // namespace game
