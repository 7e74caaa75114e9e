// The speargun's arrow: a body driven by one impulse whose tip sticks into what it strikes.
// Into a body part it deals `demage` once and hangs from the part on a hinge at the part's
// surface; into anything else solid it hangs there without damage. The arrow wears down too:
// hard contacts, hits and burning take its health, and at zero it breaks.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/ragdoll/DemageTaker.h"
#include "game/weapons/PenetratingTip.h"

namespace game {

class ArrowProjectile : public DemageTaker {
 public:
  float health = 50;
  float demage = 10;  // to the body part it sticks into
  engine::LayerMask demageMask;  // whose contacts wear it and are hurt by it
  float force = 10;   // of the shot's impulse
  engine::Handle<engine::HingeJoint2D> joint;
  engine::Handle<PenetratingTip> tip;
  engine::TemplateRef impactParticlesPf;
  engine::TemplateRef continuousDemageParticlesPf;
  engine::TemplateRef deathParticlePf;
  std::vector<engine::AudioClipPtr> hitSounds;
  std::vector<engine::AudioClipPtr> dieSounds;
  // Run time.
  engine::Handle<engine::Rigidbody2D> rb;
  bool isContinuousDemage = false;
  std::vector<engine::Handle<engine::ParticleSystem>> impactParticles;
  engine::Handle<engine::GameObject> continuousDemageParticles;

  static void DeclareFields(engine::Fields<ArrowProjectile>& f);

  void Shoot(engine::Vec2 dir);
  void Die();
  // Whether it hangs from something.
  bool IsStuck() const;

  using DemageTaker::TakeImpactDemage;
  void TakeImpactDemage(engine::Vec3 point, engine::Vec3 normal, float demage) override;
  void TakeImpactDemage(engine::Vec3 point, engine::Vec3 normal, float demage, engine::GameObject*) override {
    TakeImpactDemage(point, normal, demage);
  }
  void TakeContinuousDemage(engine::Vec3 point, engine::Vec3 normal, float demage) override;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override { LetGoOfLostBody(); }
  void OnDestroy() override;

 private:
  void Tip_OnTipTriggeredDestructibleBodyPart(DestructibleBodyPart* part, engine::Collider2D* collider);
  void Tip_OnTipTriggeredRigidBody(engine::Rigidbody2D* body, engine::Collider2D* collider);
  // Pins at `q` to `body` (to the world without one).
  void Pin(engine::Vec2 q, engine::Rigidbody2D* body);
  void ApplyDemage(float amount);
  engine::ParticleSystem* AvailableImpactEffect();
  // A body it hung from is gone: it lets go and falls.
  void LetGoOfLostBody();

  engine::Subscription partSubscription_ = 0;
  engine::Subscription bodySubscription_ = 0;
  bool pinnedToBody_ = false;
};

}  // namespace game
