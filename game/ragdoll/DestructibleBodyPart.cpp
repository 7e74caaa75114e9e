/*
 * Carries a ragdoll part from contact to destruction. A collision or direct hit ends in
 * TakeHealth, which lowers the health and, at zero, runs Die: remnants are thrown out, wound
 * decals destroyed, listeners told and the part hidden. Continuous damage works through two flags
 * that TakeContinuousDemage sets and Update clears, so the bleeding effect lasts as long as the
 * calls keep coming. Awake must run before any damage, since health is 0 until then and a part at
 * zero loses nothing. Sounds, blood and the damage layer mask come from the ragdoll, and a part
 * without one does without them.
 */
#include "game/ragdoll/DestructibleBodyPart.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/Extensions.h"
#include "game/core/Logger.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/level/Ground.h"
#include "game/level/Pie.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Balance.h"
#include "game/ragdoll/Blood.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/IGiveDemage.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

namespace {
constexpr float kMinImpulse = 0.1f;
// Scales a ground impulse down to damage: an impulse of 50 costs 9 health.
constexpr float kGroundDemageFactor = 0.18f;
constexpr float kEventThreshold = 2;
constexpr float kConsumedImpulse = 30;
const engine::Vec3 kUp{0, 1, 0};
}  // namespace

void DestructibleBodyPart::DeclareFields(engine::Fields<DestructibleBodyPart>& f) {
  f.Inherit<DemageTaker>()
      .Add("pieDemagePf", &DestructibleBodyPart::pieDemagePf)
      .Add("maxbodyDemages", &DestructibleBodyPart::maxbodyDemages)
      .Add("bodyDemagePf", &DestructibleBodyPart::bodyDemagePf)
      .Add("bloodBurstTimeGap", &DestructibleBodyPart::bloodBurstTimeGap)
      .Add("demagePointValue", &DestructibleBodyPart::demagePointValue)
      .Add("maxHealth", &DestructibleBodyPart::maxHealth)
      .Add("traumaSprite", &DestructibleBodyPart::traumaSprite)
      .Add("explosionTorque", &DestructibleBodyPart::explosionTorque)
      .Add("explodeForce", &DestructibleBodyPart::explodeForce)
      .Add("partsPf", &DestructibleBodyPart::partsPf);
}

// ---- Set-up.

void DestructibleBodyPart::Awake() {
  health = maxHealth;
  sr = GetComponent<engine::SpriteRenderer>();
  rb = GetComponent<engine::Rigidbody2D>();
  coll = GetComponent<engine::Collider2D>();
  balance = GetComponent<Balance>();
  // Kept so that ResetRbMass can undo a later SetRbMass.
  initialRbMass = rb ? rb->mass() : 0;
  // Available stops adding at kMaxBodyDemages, so the advance stock obeys the same cap: a setting
  // of 40 makes 32. Pie decals are made only when first needed.
  int premade = std::min(maxbodyDemages, kMaxBodyDemages);
  for (int i = 0; i < premade; ++i) {
    if (BodyDemage* d = MakeDemage(bodyDemagePf)) bodyDemageList.emplace_back(d);
  }
}

void DestructibleBodyPart::SetRagdoll(Ragdoll2D* r) {
  ragdoll = r;
  if (!r) return;
  // One effect is made per part, as its child, and kept inactive; TakeContinuousDemage moves it to
  // the wound and switches it on.
  engine::GameObject* effect = r->GetBloodBurstContinuousPf().Instantiate(&transform());
  if (!effect) return;
  continousBloodParticles = effect->GetComponent<engine::ParticleSystem>();
  if (continousBloodParticles) effect->SetActive(false);
}

Ragdoll2D* DestructibleBodyPart::GetRagdoll2D() const { return ragdoll.Get(); }

// ---- Standing for the ragdoll.

engine::GameObject* DestructibleBodyPart::GetMainGameObject() {
  Ragdoll2D* r = ragdoll.Get();
  return r ? &r->gameObject() : nullptr;
}

engine::GameObject* DestructibleBodyPart::GetGameObject() {
  Ragdoll2D* r = ragdoll.Get();
  return r ? &r->gameObject() : &gameObject();
}

SpawnableItemSO* DestructibleBodyPart::GetItemSo() {
  Ragdoll2D* r = ragdoll.Get();
  return r ? r->GetItemSo() : nullptr;
}

ISpawnable* DestructibleBodyPart::GetParentSpawnable() {
  Ragdoll2D* r = ragdoll.Get();
  return r ? r->GetParentSpawnable() : nullptr;
}

void DestructibleBodyPart::Delete() {
  if (Ragdoll2D* r = ragdoll.Get()) {
    // The selection may hold the part rather than the ragdoll.
    if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
    r->Delete();
    return;
  }
  // Reached only without a ragdoll; the part is then deleted like any other spawnable.
  DemageTaker::Delete();
}

std::string DestructibleBodyPart::GetSku() {
  SpawnableItemSO* so = GetItemSo();
  return so ? so->sku : std::string();
}

// ---- Contacts.

void DestructibleBodyPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!gameObject().activeInHierarchy()) return;
  // Set ahead of the layer and strength tests below, so touching something harmless counts as
  // contact too.
  isInContact = true;
  Ragdoll2D* r = ragdoll.Get();
  engine::GameObject* other = collision.gameObject.Get();
  if (!r || !other || !r->GetDemageLayerMask().Contains(other->layer())) return;
  engine::ContactPoint2D c = GetMaxContact(collision);
  if (IsNoContact(c) || c.normalImpulse <= kMinImpulse) return;
  engine::Vec3 point(c.point), normal(c.normal);
  // Tested before IGiveDemage, so an object with both components hurts as ground. Ground damage
  // names no sender and therefore leaves no decal.
  if (other->GetComponent<Ground>()) {
    TakeImpactDemage(point, normal, c.normalImpulse * kGroundDemageFactor);
    return;
  }
  if (IGiveDemage* giver = other->GetComponent<IGiveDemage>()) {
    giver->DemageGivent();
    // A fixed giver deals its set amount however soft the touch, once past kMinImpulse; any other
    // deals the raw impulse, without the ground's scaling.
    float demage = giver->IsFixed() ? giver->MaxDemageAmount() : c.normalImpulse;
    TakeImpactDemage(point, normal, demage, other);
  }
}

void DestructibleBodyPart::OnCollisionExit2D(const engine::Collision2D&) { isInContact = false; }

void DestructibleBodyPart::OnJointBreak2D(engine::Joint2D& joint) {
  if (!gameObject().activeInHierarchy()) return;
  OnJointDisconnect.Raise(&joint);
  if (Ragdoll2D* r = ragdoll.Get()) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(r->GetTornSounds(), 1, 0);
  }
  BloodBurst(transform().position(), kUp, 1);
}

// ---- Damage.

void DestructibleBodyPart::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) {
  float multiplier = Utils::InterpolateValue(demage, 8, 50, 0, 10);
  if (health > 0) {
    Ragdoll2D* r = ragdoll.Get();
    SoundManager* sound = r ? SoundManager::Instance() : nullptr;
    if (sound) sound->PlayRagdollRandomOneShot(r->GetHitSounds(), Utils::InterpolateValue(demage, 1, 10, 0.2f, 0.7f), 0);
  }
  TakeHealth(demage);
  // After a fatal hit the remnants may already have bled in this same frame; BloodBurst's time gap
  // then drops this burst.
  if (multiplier > 0) BloodBurst(p, normal, multiplier);
}

void DestructibleBodyPart::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage,
                                            engine::GameObject* sender) {
  // The decal goes on before the damage: a fatal hit empties the wound decal list and hides the
  // part, and a wound added afterwards would be made anew on a hidden part.
  if (sender && sender->GetComponent<Pie>()) AddBodyPieDemage(p, normal);
  else AddBodyDemage(p, normal);
  TakeImpactDemage(p, normal, demage);
}

void DestructibleBodyPart::TakeHealth(float demage) {
  // Stops a dead part from dying again: Die is reached from here only when health falls from above
  // zero.
  if (health <= 0) return;
  // Raised before the subtraction, so listeners hear of the hit before any OnExplode it causes.
  // The share is not capped: 25 damage on a maxHealth of 100 reports 0.25, and 150 reports 1.5
  // whatever health was left.
  if (demage > kEventThreshold) OnDemageTaken.Raise(demage / maxHealth, demagePointValue, transform().position());
  health = std::max(health - demage, 0.0f);
  if (health <= 0) Die();
}

void DestructibleBodyPart::TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) {
  if (health <= 0) return;
  TakeHealth(demage);
  // Only the first call of a run places and turns the effect; later calls just renew the flag
  // below, so the effect stays where the run began.
  if (!isContinuousDemageStarted) {
    isContinuousDemageStarted = true;
    if (engine::ParticleSystem* effect = continousBloodParticles.Get()) {
      engine::Transform& t = effect->transform();
      t.SetPosition(p);
      t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), normal, -90.0f));
      effect->gameObject().SetActive(true);
    }
  }
  isContinuousDemage = true;
}

void DestructibleBodyPart::Update() {
  if (health <= 0) return;
  // Each Update clears isContinuousDemage, and the damage must set it again before the next one.
  // After a single call, the first Update clears the flag and the second finds it still clear and
  // switches the effect off.
  if (isContinuousDemageStarted && !isContinuousDemage) {
    isContinuousDemageStarted = false;
    if (engine::ParticleSystem* effect = continousBloodParticles.Get()) effect->gameObject().SetActive(false);
  }
  isContinuousDemage = false;
}

// ---- Blood.

void DestructibleBodyPart::BloodBurst(engine::Vec3 at, engine::Vec3 dir, float particleCountMultiplier) {
  float now = time().time;
  // Hits, joint breaks and remnants share this gap. With the default of 1, a burst at time 10
  // blocks one at 10.5 and allows one at 11.
  if (now - lastBloodBurstTime < bloodBurstTimeGap) return;
  lastBloodBurstTime = now;
  Ragdoll2D* r = ragdoll.Get();
  // The burst hangs under the ragdoll rather than the part, so hiding an exploded part does not
  // hide its blood.
  engine::GameObject* burst = r ? r->GetBloodBurstPf().Instantiate(&r->transform()) : nullptr;
  if (!burst) return;
  if (Blood* blood = burst->GetComponent<Blood>()) blood->SetBurstCountMultiplier(particleCountMultiplier);
  engine::Transform& t = burst->transform();
  t.SetPosition(at);
  t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), dir, -90.0f));
}

void DestructibleBodyPart::InitBloodStream(const engine::TemplateRef& particlePf, engine::GameObject* t) {
  if (!t) return;
  engine::GameObject* stream = particlePf.Instantiate(&t->transform());
  if (!stream) return;
  if (auto* system = stream->GetComponentInChildren<engine::ParticleSystem>(true)) system->sortingOrder = SortingOrder();
  stream->transform().SetPosition(t->transform().position());
}

void DestructibleBodyPart::SetTraumaVisuals() {
  if (engine::SpriteRenderer* s = sr.Get()) s->sprite = traumaSprite;
}

// ---- Death, explosion and consumption.

void DestructibleBodyPart::Die() {
  isContinuousDemage = false;
  if (engine::ParticleSystem* effect = continousBloodParticles.Get()) effect->gameObject().SetActive(false);
  BodyPartExplode();
}

void DestructibleBodyPart::BodyPartExplode() {
  BreakIntoRemnants(explodeForce, true);
  DestroyWoundDecals();
  // Listeners run while the part is still active. Hiding it comes last, and OnDisable then clears
  // isInContact.
  OnExplode.Raise(this);
  gameObject().SetActive(false);
}

void DestructibleBodyPart::PartCunsumed() {
  BreakIntoRemnants(kConsumedImpulse, false);
  DestroyWoundDecals();
  OnConsumed.Raise(this);
  gameObject().SetActive(false);
}

void DestructibleBodyPart::BreakIntoRemnants(float upwardImpulse, bool bleed) {
  engine::Transform* parent = transform().parent();
  engine::Vec3 at = transform().position();
  for (const engine::TemplateRef& pf : partsPf) {
    engine::GameObject* remnant = pf.InstantiateAt(nullptr, at);
    if (!remnant) continue;
    // Remnants go beside the part, not under it, because the part is about to be hidden and would
    // hide its children too.
    remnant->transform().SetParent(parent, true);
    remnant->SetActive(true);
    if (auto* r = remnant->GetComponent<BodyPartRemnant>()) r->SetSku(GetSku());
    if (auto* body = remnant->GetComponent<engine::Rigidbody2D>()) {
      // Reading the body brings the world up to date with a body just made and moved, so that the
      // push lands on it where it now is.
      (void)body->position();
      // The spin is random in size and direction, up to explosionTorque either way, so pieces turn
      // differently although they share the same upward push.
      body->AddTorque(engine::Random::Global().Range(-explosionTorque, explosionTorque), engine::ForceMode2D::Force);
      body->AddForce({0, upwardImpulse}, engine::ForceMode2D::Impulse);
    }
    if (bleed) BloodBurst(remnant->transform().position(), kUp, 10);
  }
}

void DestructibleBodyPart::DestroyWoundDecals() {
  for (auto& d : bodyDemageList) {
    // A decal may already be gone, leaving an empty handle. Pie decals live in their own list,
    // which this leaves alone.
    if (BodyDemage* decal = d.Get()) engine::Destroy(&decal->gameObject());
  }
  bodyDemageList.clear();
  nextReusedDemage_ = 0;
}

// ---- Decals.

int DestructibleBodyPart::SortingOrder() const {
  engine::SpriteRenderer* s = sr.Get();
  return s ? s->sortingOrder : 0;
}

BodyDemage* DestructibleBodyPart::MakeDemage(const engine::TemplateRef& pf) {
  engine::GameObject* o = pf.Instantiate(&transform());
  BodyDemage* d = o ? o->GetComponent<BodyDemage>() : nullptr;
  if (o && !d) Logger::Wrn("decal template " + pf.id + " has no BodyDemage");
  // One above the part's own sprite, so the decal draws over it.
  if (d) d->SetSortingOrder(SortingOrder() + 1);
  return d;
}

BodyDemage* DestructibleBodyPart::Available(std::vector<engine::Handle<BodyDemage>>& list,
                                            const engine::TemplateRef& pf, size_t& nextReused) {
  // Dead handles go first: the loop below dereferences every entry, and a lost decal must not
  // count towards the cap.
  std::erase_if(list, [](const engine::Handle<BodyDemage>& h) { return !h; });
  for (auto& h : list) {
    if (h->IsAvailable()) return h.Get();
  }
  // No decal is free, so one is added while there are fewer than 32. A failed template yields
  // null, which PlaceDemage ignores.
  if (list.size() < static_cast<size_t>(kMaxBodyDemages)) {
    BodyDemage* d = MakeDemage(pf);
    if (d) list.emplace_back(d);
    return d;
  }
  // Every decal is in use, shown in list order: the next one round is the oldest.
  BodyDemage* oldest = list[nextReused % list.size()].Get();
  // With all 32 in use, successive hits take entries 0, 1, 2 and so on; after 31 the index wraps
  // to 0.
  nextReused = (nextReused + 1) % list.size();
  return oldest;
}

BodyDemage* DestructibleBodyPart::GetAvailableBodyDemage() {
  return Available(bodyDemageList, bodyDemagePf, nextReusedDemage_);
}

BodyDemage* DestructibleBodyPart::GetAvailablePieBodyDemage() {
  return Available(bodyPieDemageList, pieDemagePf, nextReusedPieDemage_);
}

void DestructibleBodyPart::PlaceDemage(BodyDemage* d, engine::Vec3 p, engine::Vec3 normal) {
  if (!d) return;
  // Shifted against the normal by the decal's radius, so its edge rather than its centre meets the
  // hit point: a hit at (2, 0) with normal (0, 1) and radius 0.25 puts the centre at (2, -0.25).
  d->transform().SetPosition(p - normal * d->GetRadius());
  // Set again at each use, as the part's sprite order may have changed since the decal was made.
  d->SetSortingOrder(SortingOrder() + 1);
  d->EnableDemage();
}

void DestructibleBodyPart::AddBodyDemage(engine::Vec3 p, engine::Vec3 normal) {
  PlaceDemage(GetAvailableBodyDemage(), p, normal);
}

void DestructibleBodyPart::AddBodyPieDemage(engine::Vec3 p, engine::Vec3 normal) {
  PlaceDemage(GetAvailablePieBodyDemage(), p, normal);
}

// ---- Balance and body.

void DestructibleBodyPart::SetBalance(bool on) {
  if (Balance* b = balance.Get()) b->SetEnabled(on);
}

void DestructibleBodyPart::SetBalanceParams(float angle, float rate) {
  if (!gameObject().activeInHierarchy()) {
    SetBalance(false);
    return;
  }
  if (Balance* b = balance.Get()) b->SetBalanceParams(angle, rate);
}

void DestructibleBodyPart::ResetBalance() {
  if (Balance* b = balance.Get()) b->Reset();
}

void DestructibleBodyPart::SetRbMass(float m) {
  if (engine::Rigidbody2D* body = rb.Get()) body->SetMass(m);
}

void DestructibleBodyPart::ApplyImpulse(engine::Vec3 dir, float force) {
  // The direction is not normalised, so its length scales the push: (0, 2) with force 30 gives an
  // impulse of (0, 60). Its z is ignored.
  if (engine::Rigidbody2D* body = rb.Get()) body->AddForce({dir.x * force, dir.y * force}, engine::ForceMode2D::Impulse);
}

}  // namespace game
