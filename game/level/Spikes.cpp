/*
 * Deals a fixed hit to whatever can take damage as it begins to touch the spikes, and bloodies the
 * bed when that thing is a body part or remnant. A collision first goes through
 * SpinningHazard::MaxContact, which picks the one contact that gives the hit its point and normal;
 * without one nothing happens. The same point then goes to Bleed, which grows a single splat from
 * the list that Awake has cleared of empty handles and set not to fade.
 */
#include "game/level/Spikes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/level/RemnantPart.h"
#include "game/level/SpinningHazard.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

REGISTER_COMPONENT(Spikes)

void Spikes::DeclareFields(engine::Fields<Spikes>& f) {
  f.Add("demage", &Spikes::demage).Add("splats", &Spikes::splats).Check([](const Spikes& s, const engine::ReadContext&) {
    return s.splats.empty() ? "needs at least one blood splat, or the spikes never bleed" : "";
  });
}

void Spikes::Awake() {
  // Must come before the loop below, which dereferences each handle without a test.
  std::erase_if(splats, [](const engine::Handle<BloodSplat>& h) { return !h; });
  // Blood on the spikes stays until more comes.
  for (auto& h : splats) h->SetDecayProgress(0);
}

void Spikes::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  ITakeDemage* taker = other ? other->GetComponent<ITakeDemage>() : nullptr;
  if (!taker) return;
  std::optional<engine::ContactPoint2D> c = SpinningHazard::MaxContact(collision);
  if (!c) return;
  engine::Vec3 p(c->point);
  taker->TakeImpactDemage(p, engine::Vec3(c->normal), demage);
  if (other->GetComponent<DestructibleBodyPart>() || other->GetComponent<RemnantPart>()) Bleed(p);
}

void Spikes::Bleed(engine::Vec3 p) {
  if (splats.empty()) return;
  auto distance = [&](const BloodSplat& s) {
    engine::Vec3 d = s.transform().position() - p;
    // z is left out, so a splat drawn at another depth still counts as near.
    return d.x * d.x + d.y * d.y;
  };
  size_t start = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(splats.size())));
  BloodSplat* nearest = splats[start].Get();
  float best = nearest ? distance(*nearest) : 0;
  for (auto& h : splats) {
    BloodSplat* s = h.Get();
    if (!s) continue;
    float d = distance(*s);
    // The null test lets the first live splat take over when the random start has gone since
    // Awake.
    if (!nearest || d < best) {
      nearest = s;
      best = d;
    }
  }
  if (nearest) nearest->GetHit(0.8f);
}

}  // namespace game
