// A loose piece a body part breaks into: flesh, bone, a skull, a length of gut. It is hurt by
// the ground and by damage givers, bleeds into the spawn container, plays hit sounds, shows a
// grinding effect while something keeps hurting it, and bursts in blood when its health runs
// out. The magic box can swallow it; it carries the sku of the ragdoll item it came from.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/render/ParticleSystem.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

class BodyPartRemnant : public DemageTaker {
 public:
  // Declared for listeners such as the guts; nothing raises it.
  engine::Event<> OnTakeDemage;
  // Raised when the magic box swallows the piece (not when damage kills it).
  engine::Event<> OnDie;
  engine::TemplateRef bloodBurstPf;
  // Required of every remnant template; without one the piece still takes the damage.
  engine::TemplateRef continuousDemageParticlesPf;
  float maxHealth = 100;
  engine::LayerMask demageMask;
  std::vector<engine::AudioClipPtr> hitSounds;
  std::vector<engine::AudioClipPtr> dieSounds;

  // Run time.
  float health = 0;
  engine::Handle<engine::ParticleSystem> continuousDemageParticles;
  bool isContinuousDemage = false;
  std::string sku;

  static void DeclareFields(engine::Fields<BodyPartRemnant>& f);

  void SetSku(const std::string& s) { sku = s; }
  const std::string& GetSku() const { return sku; }

  using DemageTaker::TakeImpactDemage;
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  // A hit that names its sender (a blast, a projectile) grinds rather than strikes.
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage, engine::GameObject* sender) override;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  // Swallowed by the magic box: no blood, no health change, gone at the end of the frame.
  void GetConsumed();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TakeHealth(float demage);
  void BloodBurst(engine::Vec3 at, engine::Vec3 dir, float particleCountMultiplier);
  void Die();
};

}  // namespace game
