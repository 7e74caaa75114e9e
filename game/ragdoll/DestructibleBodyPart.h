// One of the fourteen parts of a ragdoll. It turns contacts into damage, loses health, bleeds,
// wears wound decals, plays hit and tear sounds, reports to its ragdoll through four events,
// breaks into remnants at zero health, can be swallowed, and stands for its ragdoll when the
// player selects it.
//
// The ragdoll decides what a lost part means for the body; a part only looks after itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/BodyDemage.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

class Balance;
class Ragdoll2D;

class DestructibleBodyPart : public DemageTaker, public ISpawnableSubpart {
 public:
  // A joint on this part's object broke; raised before the tear sound and the burst.
  engine::Event<engine::Joint2D*> OnJointDisconnect;
  // Raised after the remnants are made and the wound decals gone, just before the part hides.
  engine::Event<DestructibleBodyPart*> OnExplode;
  engine::Event<DestructibleBodyPart*> OnConsumed;
  // A hit of more than 2 on a living part: damage / maxHealth, point value, part position.
  engine::Event<float, int, engine::Vec3> OnDemageTaken;

  engine::TemplateRef pieDemagePf;
  int maxbodyDemages = 5;  // wound decals made in advance
  engine::TemplateRef bodyDemagePf;
  float bloodBurstTimeGap = 1;
  int demagePointValue = 10;
  float maxHealth = 100;
  std::shared_ptr<engine::Sprite> traumaSprite;
  float explosionTorque = 150;
  float explodeForce = 50;
  std::vector<engine::TemplateRef> partsPf;  // the remnants, in order

  // Run time.
  engine::Handle<engine::Rigidbody2D> rb;
  engine::Handle<Ragdoll2D> ragdoll;
  engine::Handle<engine::Collider2D> coll;
  engine::Handle<Balance> balance;
  float health = 0;
  engine::Handle<engine::SpriteRenderer> sr;
  std::vector<engine::Handle<BodyDemage>> bodyDemageList;
  std::vector<engine::Handle<BodyDemage>> bodyPieDemageList;
  float lastBloodBurstTime = 0;
  bool isContinuousDemageStarted = false;
  bool isContinuousDemage = false;
  engine::Handle<engine::ParticleSystem> continousBloodParticles;
  bool isInContact = false;
  float initialRbMass = 0;

  // A part under endless hits reuses its oldest decal rather than growing without bound.
  static constexpr int kMaxBodyDemages = 32;

  static void DeclareFields(engine::Fields<DestructibleBodyPart>& f);

  // The part stands for its ragdoll.
  engine::GameObject* GetMainGameObject() override;
  engine::GameObject* GetGameObject() override;
  SpawnableItemSO* GetItemSo() override;
  ISpawnable* GetParentSpawnable() override;
  // The whole ragdoll goes: it cannot do without any of its parts' objects.
  void Delete() override;

  using DemageTaker::TakeImpactDemage;
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage, engine::GameObject* sender) override;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  virtual void Die();
  virtual void BodyPartExplode();
  // The magic box swallowed the part: remnants without blood, health kept.
  void PartCunsumed();

  void SetRagdoll(Ragdoll2D* r);
  Ragdoll2D* GetRagdoll2D() const;
  // The sku of the ragdoll's item; "" without one.
  std::string GetSku();

  void SetBalance(bool on);
  // Sets the Balance targets; a hidden part gets its Balance switched off instead.
  void SetBalanceParams(float angle, float rate);
  void ResetBalance();
  bool IsActive() const { return gameObject().activeInHierarchy(); }
  void ResetRbMass() { SetRbMass(initialRbMass); }
  void SetRbMass(float m);
  void ApplyImpulse(engine::Vec3 dir, float force);
  engine::Collider2D* GetCollider() const { return coll.Get(); }
  engine::Rigidbody2D* GetRb() const { return rb.Get(); }
  virtual void UpdateJointConnection() {}

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnJointBreak2D(engine::Joint2D& joint) override;

 protected:
  // Creation-time set-up; kinds extend it, calling this first.
  void Awake() override;
  void Update() override;
  // A hidden part touches nothing: its collider is gone, and no exit call will come.
  void OnDisable() override { isInContact = false; }

  void SetTraumaVisuals();
  void InitBloodStream(const engine::TemplateRef& particlePf, engine::GameObject* t);
  void BloodBurst(engine::Vec3 at, engine::Vec3 dir, float particleCountMultiplier);
  void AddBodyDemage(engine::Vec3 p, engine::Vec3 normal);
  void AddBodyPieDemage(engine::Vec3 p, engine::Vec3 normal);
  BodyDemage* GetAvailableBodyDemage();
  BodyDemage* GetAvailablePieBodyDemage();

 private:
  void TakeHealth(float demage);
  void BreakIntoRemnants(float upwardImpulse, bool bleed);
  void DestroyWoundDecals();
  BodyDemage* MakeDemage(const engine::TemplateRef& pf);
  BodyDemage* Available(std::vector<engine::Handle<BodyDemage>>& list, const engine::TemplateRef& pf,
                        size_t& nextReused);
  void PlaceDemage(BodyDemage* d, engine::Vec3 p, engine::Vec3 normal);
  int SortingOrder() const;

  size_t nextReusedDemage_ = 0;
  size_t nextReusedPieDemage_ = 0;
};

}  // namespace game
