/*
 * Launches the arrow, pins it where its tip strikes, and tracks its health until it breaks. The
 * tip's two events lead to `Pin`, which enables the hinge; that enabled hinge is also the record
 * of being stuck. Contacts, impacts and continuous damage all end in `ApplyDemage`, which calls
 * `Die` at zero health. The update methods release the arrow when its body has vanished and switch
 * off the continuous effect when damage stops arriving.
 */
#include "game/weapons/ArrowProjectile.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Scene.h"
#include "game/core/Extensions.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

REGISTER_COMPONENT(ArrowProjectile)

namespace {
// Contacts at or below this impulse neither hurt the other object nor wear the arrow.
constexpr float kMinImpulse = 1;
}

void ArrowProjectile::DeclareFields(engine::Fields<ArrowProjectile>& f) {
  f.Inherit<DemageTaker>()
      .Add("health", &ArrowProjectile::health)
      .Add("demage", &ArrowProjectile::demage)
      .Add("demageMask", &ArrowProjectile::demageMask)
      .Add("force", &ArrowProjectile::force)
      .Add("joint", &ArrowProjectile::joint)
      .Required()
      .Add("tip", &ArrowProjectile::tip)
      .Required()
      .Add("impactParticlesPf", &ArrowProjectile::impactParticlesPf)
      .Add("continuousDemageParticlesPf", &ArrowProjectile::continuousDemageParticlesPf)
      .Add("deathParticlePf", &ArrowProjectile::deathParticlePf)
      .Add("hitSounds", &ArrowProjectile::hitSounds)
      .Add("dieSounds", &ArrowProjectile::dieSounds);
}

void ArrowProjectile::Awake() {
  rb = GetComponent<engine::Rigidbody2D>();
  if (engine::HingeJoint2D* j = joint.Get()) {
    // `Pin` computes the connected anchor itself, so the joint must not overwrite it. The hinge
    // starts disabled because an enabled one means the arrow is stuck.
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetEnabled(false);
  }
  if (PenetratingTip* t = tip.Get()) {
    partSubscription_ = t->OnTipTriggeredDestructibleBodyPart.Add(
        [this](DestructibleBodyPart* p, engine::Collider2D* c) { Tip_OnTipTriggeredDestructibleBodyPart(p, c); });
    bodySubscription_ = t->OnTipTriggeredRigidBody.Add(
        [this](engine::Rigidbody2D* b, engine::Collider2D* c) { Tip_OnTipTriggeredRigidBody(b, c); });
  }
  // One instance is made up front as the arrow's child, then switched on and off instead of being
  // created for each hit.
  if (engine::GameObject* effect = continuousDemageParticlesPf ? continuousDemageParticlesPf.Instantiate(&transform()) : nullptr) {
    continuousDemageParticles = effect;
    effect->SetActive(false);
  }
}

void ArrowProjectile::OnDestroy() {
  // The tip's events hold lambdas that capture `this`, so they must not outlive the arrow.
  if (PenetratingTip* t = tip.Get()) {
    t->OnTipTriggeredDestructibleBodyPart.Remove(partSubscription_);
    t->OnTipTriggeredRigidBody.Remove(bodySubscription_);
  }
}

void ArrowProjectile::Shoot(engine::Vec2 dir) {
  // The length of `dir` scales the shot: with a force of 10, a unit vector gives an impulse of 10
  // and a half-length one gives 5.
  if (engine::Rigidbody2D* body = rb.Get()) body->AddForce(dir * force, engine::ForceMode2D::Impulse);
}

bool ArrowProjectile::IsStuck() const {
  engine::HingeJoint2D* j = joint.Get();
  return j && j->enabled();
}

// ---- Sticking.

void ArrowProjectile::Tip_OnTipTriggeredDestructibleBodyPart(DestructibleBodyPart* part, engine::Collider2D* collider) {
  // The tip can touch several colliders; once the first has pinned the arrow, later ones deal no
  // damage and don't move the hinge.
  if (IsStuck() || !part || !collider) return;
  engine::Vec3 at = transform().position();
  // The pin point is the spot on the collider nearest to the arrow's own origin, not to the tip.
  engine::Vec2 q = collider->ClosestPoint({at.x, at.y});
  // The direction along the shaft, from the arrow's origin to the tip, serves as the hit normal.
  engine::Vec3 n = Extensions::DirectionTo(transform(), tip->transform());
  part->TakeImpactDemage({q.x, q.y, 0}, n, demage, &gameObject());
  Pin(q, part->GetRb());
  // Just this subscription ends. The one for rigid bodies stays, held back by `IsStuck` while the
  // arrow hangs.
  if (PenetratingTip* t = tip.Get()) t->OnTipTriggeredDestructibleBodyPart.Remove(partSubscription_);
}

void ArrowProjectile::Tip_OnTipTriggeredRigidBody(engine::Rigidbody2D* body, engine::Collider2D* collider) {
  // A null body is allowed here, unlike a null part above: `Pin` then fixes the arrow to the
  // world.
  if (IsStuck() || !collider) return;
  engine::Vec3 at = transform().position();
  Pin(collider->ClosestPoint({at.x, at.y}), body);
  if (PenetratingTip* t = tip.Get()) t->OnTipTriggeredRigidBody.Remove(bodySubscription_);
}

void ArrowProjectile::Pin(engine::Vec2 q, engine::Rigidbody2D* body) {
  engine::HingeJoint2D* j = joint.Get();
  if (!j) return;
  engine::Vec3 world{q.x, q.y, 0};
  j->SetConnectedBody(body);
  // Both anchors describe the same world point, each in its own body's local space, so the hinge
  // doesn't pull the arrow when it is enabled. Without a body the connected anchor stays in world
  // coordinates.
  j->SetConnectedAnchor(body ? engine::Vec2(body->transform().InverseTransformPoint(world)) : q);
  j->SetAnchor(engine::Vec2(transform().InverseTransformPoint(world)));
  j->SetEnabled(true);
  // A null connected body is normal for a world pin. This flag lets `LetGoOfLostBody` tell that
  // case from a body that has been destroyed.
  pinnedToBody_ = body != nullptr;
}

void ArrowProjectile::LetGoOfLostBody() {
  engine::HingeJoint2D* j = joint.Get();
  // Leaves early unless the hinge is on, was pinned to a body and no longer has one. It runs from
  // both `Update` and `FixedUpdate`, and clearing the flag makes repeated calls harmless.
  if (!pinnedToBody_ || !j || !j->enabled() || j->connectedBody()) return;
  pinnedToBody_ = false;
  j->SetEnabled(false);
  // A sleeping body would stay hanging in the air after the hinge is released.
  if (engine::Rigidbody2D* body = rb.Get()) body->WakeUp();
}

// ---- Damage to the arrow.

void ArrowProjectile::TakeImpactDemage(engine::Vec3 point, engine::Vec3 normal, float amount) {
  // Effect and sound play even if the health is already zero; `ApplyDemage` makes that check
  // itself.
  if (engine::ParticleSystem* effect = AvailableImpactEffect()) {
    engine::Transform& t = effect->transform();
    t.SetPosition(point);
    t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), normal, -90.0f));
    effect->Play();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayImpactRandomOneShot(hitSounds, 1, 0);
  ApplyDemage(amount);
}

void ArrowProjectile::TakeContinuousDemage(engine::Vec3 point, engine::Vec3 normal, float amount) {
  if (health <= 0) return;
  // The effect is placed when it is switched on. Further hits while it is active don't move it.
  if (engine::GameObject* effect = continuousDemageParticles.Get(); effect && !effect->activeSelf()) {
    engine::Transform& t = effect->transform();
    t.SetPosition(point);
    t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), normal, -90.0f));
    effect->SetActive(true);
  }
  // Marks damage since the last `Update`, which reads the mark and clears it.
  isContinuousDemage = true;
  ApplyDemage(amount);
}

void ArrowProjectile::Update() {
  LetGoOfLostBody();
  if (health > 0) {
    engine::GameObject* effect = continuousDemageParticles.Get();
    // The effect survives the first update after a hit, because the mark is still set, and goes
    // off at the next one if no new damage came in between.
    if (effect && effect->activeSelf() && !isContinuousDemage) effect->SetActive(false);
    isContinuousDemage = false;
  }
}

engine::ParticleSystem* ArrowProjectile::AvailableImpactEffect() {
  if (!impactParticlesPf) return nullptr;
  // Reuses an effect that has finished playing, so overlapping hits don't cut each other short.
  // The list grows just when all the existing ones are busy.
  for (auto& h : impactParticles) {
    if (engine::ParticleSystem* p = h.Get(); p && !p->isPlaying()) return p;
  }
  engine::GameObject* o = impactParticlesPf.Instantiate(&transform());
  engine::ParticleSystem* p = o ? o->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  if (p) impactParticles.push_back(p);
  return p;
}

void ArrowProjectile::ApplyDemage(float amount) {
  // Lets `Die` run once: with 3 health left, a hit of 5 is clamped to 0 and breaks the arrow, and
  // a later hit in the same frame returns here.
  if (health <= 0) return;
  health = std::max(health - amount, 0.0f);
  if (health <= 0) Die();
}

void ArrowProjectile::Die() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  if (deathParticlePf) {
    SpawnManager* spawn = SpawnManager::Instance();
    // The death effect goes under the spawn container, not under the arrow, so it isn't destroyed
    // together with it. Without a container it gets no parent.
    engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
    deathParticlePf.InstantiateAt(container ? &container->transform() : nullptr, transform().position());
  }
  engine::Destroy(&gameObject());
}

// ---- What the arrow hits.

void ArrowProjectile::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  // Layers outside the mask cause no wear, damage or sound.
  if (!other || !demageMask.Contains(other->layer())) return;
  engine::ContactPoint2D c = GetMaxContact(collision);
  if (IsNoContact(c)) return;
  float impulse = c.normalImpulse;
  if (impulse <= kMinImpulse) return;
  if (auto* taker = other->GetComponent<DemageTaker>()) {
    taker->TakeImpactDemage(engine::Vec3(c.point), engine::Vec3(c.normal), impulse);
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayImpactRandomOneShot(hitSounds, Utils::InterpolateValue(demage, 1, 10, 0.2f, 0.7f), 0);
  }
  // The arrow loses the same amount it deals: an impulse of 12 costs the other object 12 and takes
  // a fresh arrow from 50 to 38. This comes last, as it may destroy the arrow.
  ApplyDemage(impulse);
}

}  // namespace game
