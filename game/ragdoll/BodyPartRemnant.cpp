/*
 * Tracks the health of a piece that can be hit, bleed and die. OnCollisionEnter2D turns a contact
 * into an amount of damage and passes it to TakeImpactDemage, while lasting damage goes through
 * TakeContinuousDemage; both lower health through TakeHealth, which calls Die at zero. Lasting
 * damage has to be reported again each frame to keep its effect showing, because Update clears the
 * flag and hides the effect when no new report has come. GetConsumed is a separate way out that
 * destroys the piece without touching health or making a burst.
 */
#include "game/ragdoll/BodyPartRemnant.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/core/Extensions.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/level/Ground.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Blood.h"
#include "game/ragdoll/IGiveDemage.h"

namespace game {

REGISTER_COMPONENT(BodyPartRemnant)

namespace {
// A ground impulse of 10 does 1.8 damage. Together with kMinDemage this means that a ground
// impulse below about 0.28 is ignored.
constexpr float kGroundDemageFactor = 0.18f;
constexpr float kMinDemage = 0.05f;
constexpr float kHitSoundGap = 0.1f;
constexpr float kDieSoundGap = 0.05f;
constexpr float kDeathBurst = 10;
const engine::Vec3 kUp{0, 1, 0};
}  // namespace

void BodyPartRemnant::DeclareFields(engine::Fields<BodyPartRemnant>& f) {
  f.Inherit<DemageTaker>()
      .Add("bloodBurstPf", &BodyPartRemnant::bloodBurstPf)
      .Add("continuousDemageParticlesPf", &BodyPartRemnant::continuousDemageParticlesPf)
      .Required()
      .Add("maxHealth", &BodyPartRemnant::maxHealth)
      .Add("demageMask", &BodyPartRemnant::demageMask)
      .Add("hitSounds", &BodyPartRemnant::hitSounds)
      .Add("dieSounds", &BodyPartRemnant::dieSounds);
}

void BodyPartRemnant::Awake() {
  health = maxHealth;
  if (continuousDemageParticlesPf.empty()) return;
  // One effect is made up front as a child of the piece and switched on and off, rather than a new
  // one for each report.
  engine::GameObject* effect = continuousDemageParticlesPf.Instantiate(&transform());
  if (!effect) return;
  continuousDemageParticles = effect->GetComponentInChildren<engine::ParticleSystem>(/*includeInactive=*/true);
  effect->SetActive(false);
}

// ---- Contacts.

void BodyPartRemnant::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  if (!other || !demageMask.Contains(other->layer())) return;
  engine::ContactPoint2D c = GetMaxContact(collision);
  if (IsNoContact(c)) return;
  float demage = 0;
  // Ground is tested first, so a ground piece that also gives damage is counted as ground and its
  // giver is not told.
  if (other->GetComponent<Ground>()) {
    demage = c.normalImpulse * kGroundDemageFactor;
  } else if (IGiveDemage* giver = other->GetComponent<IGiveDemage>()) {
    // Told before its amount is read, even when the hit then turns out too weak to count.
    giver->DemageGivent();
    // A fixed giver deals its full amount however light the touch; otherwise the impulse itself is
    // the damage, 12 for an impulse of 12.
    demage = giver->IsFixed() ? giver->MaxDemageAmount() : c.normalImpulse;
  } else {
    return;
  }
  if (demage < kMinDemage) return;
  TakeImpactDemage(engine::Vec3(c.point), engine::Vec3(c.normal), demage);
}

// ---- Damage.

void BodyPartRemnant::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) {
  float multiplier = Utils::InterpolateValue(demage, 8, 50, 0, 10);
  TakeHealth(demage);
  // The hit sounds and bleeds even when it has just killed the piece.
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayImpactRandomOneShot(hitSounds, Utils::InterpolateValue(demage, 1, 10, 0.2f, 0.7f), kHitSoundGap);
  }
  // A multiplier of zero would scale the burst counts to nothing, so no effect is made.
  if (multiplier > 0) BloodBurst(p, normal, multiplier);
}

// The source object is ignored and the hit counts as lasting damage: it makes no impact sound, and
// blood bursts out only if it kills the piece.
void BodyPartRemnant::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage, engine::GameObject*) {
  TakeContinuousDemage(p, normal, demage);
}

void BodyPartRemnant::TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) {
  // Without this check a report that comes after death would switch the effect back on.
  if (health <= 0) return;
  TakeHealth(demage);
  if (engine::ParticleSystem* effect = continuousDemageParticles.Get()) {
    engine::GameObject& o = effect->gameObject();
    // Placed and turned only when it starts; while reports keep coming it stays at the spot on the
    // piece where it began.
    if (!o.activeSelf()) {
      engine::Transform& t = o.transform();
      t.SetPosition(p);
      t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), normal, -90.0f));
      o.SetActive(true);
    }
  }
  isContinuousDemage = true;
}

void BodyPartRemnant::Update() {
  if (health <= 0) return;
  if (engine::ParticleSystem* effect = continuousDemageParticles.Get()) {
    if (effect->gameObject().activeSelf() && !isContinuousDemage) effect->gameObject().SetActive(false);
  }
  // Cleared after the test above, so the next Update can tell whether a new report has come in
  // between.
  isContinuousDemage = false;
}

void BodyPartRemnant::TakeHealth(float demage) {
  // Keeps Die from running twice when several hits land before the piece is gone: the second finds
  // health already at 0.
  if (health <= 0) return;
  // A hit of 8 on a health of 5 leaves 0, not -3.
  health = std::max(health - demage, 0.0f);
  if (health <= 0) Die();
}

// ---- Blood, death and consumption.

void BodyPartRemnant::BloodBurst(engine::Vec3 at, engine::Vec3 dir, float particleCountMultiplier) {
  // Bursts outlive the piece, so they belong to the spawn container.
  SpawnManager* spawn = SpawnManager::Instance();
  engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
  // With no spawn manager or container the burst is created without a parent.
  engine::GameObject* burst = bloodBurstPf.Instantiate(container ? &container->transform() : nullptr);
  if (!burst) return;
  if (Blood* blood = burst->GetComponent<Blood>()) blood->SetBurstCountMultiplier(particleCountMultiplier);
  engine::Transform& t = burst->transform();
  t.SetPosition(at);
  t.SetEulerAngles(Extensions::WithZAngleOf(t.eulerAngles(), dir, -90.0f));
}

void BodyPartRemnant::Die() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, kDieSoundGap);
  // The death burst rises straight up from the piece's own position, whatever direction the
  // killing hit came from.
  BloodBurst(transform().position(), kUp, kDeathBurst);
  engine::Destroy(&gameObject());
}

void BodyPartRemnant::GetConsumed() {
  // Subscribers take the place of the death sound, which plays only when nobody listens. Die does
  // not raise this event.
  if (OnDie.HasSubscribers()) {
    OnDie.Raise();
  } else if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
  }
  engine::Destroy(&gameObject());
}

}  // namespace game
