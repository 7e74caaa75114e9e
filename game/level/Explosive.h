// A mine, bomb or charge: goes off once, when something on its trigger layers touches it or
// when it takes a plain impact or continuous damage, then hurts and pushes everything within
// its radius less the farther it is, leaves its explosion behind and removes itself.
#pragma once

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

class Explosive : public DemageTaker {
 public:
  engine::Event<> OnMineExploded;  // kept for content scripts; nothing raises it
  // Must leave the ground out, or it goes off where it lands.
  engine::LayerMask effectedLayer;
  float force = 100;   // impulse at the centre
  float demage = 20;   // damage at the centre
  float radius = 10;   // world units; both fall to 0 at the edge
  engine::TemplateRef explosionPf;  // carries an ExplosionEffect
  float shakeIntensity = 5;
  float shakeTime = 0.3f;
  engine::AudioClipPtr explosionSound;
  engine::Handle<engine::Rigidbody2D> rb;
  bool explosionStarted = false;

  static void DeclareFields(engine::Fields<Explosive>& f);

  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  // Hits that name their sender (blasts, bullets) only push it.
  using DemageTaker::TakeImpactDemage;
  void MoveForward(engine::Vec2 force);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;

 private:
  void Explode();
  void Blast();
  void ShowExplosion();
};

}  // namespace game
