/*
 * Lays blood splats evenly round the saw's rim when it wakes, then spins the saw and deals damage
 * for as long as contact lasts. The splats made in Awake are the ones the contact handler later
 * grows; without a splat template that list stays empty and damage is still dealt.
 */
#include "game/level/Buzzsaw.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

REGISTER_COMPONENT(Buzzsaw)

void Buzzsaw::DeclareFields(engine::Fields<Buzzsaw>& f) {
  f.Inherit<SpinningHazard>();
  f.Add("sr", &Buzzsaw::sr).Add("splatPf", &Buzzsaw::splatPf).Add("points", &Buzzsaw::points).Add("demage", &Buzzsaw::demage);
}

void Buzzsaw::Awake() {
  engine::SpriteRenderer* renderer = sr.Get();
  // With no renderer the radius is 0, which puts each splat at the saw's centre.
  radius = renderer ? renderer->bounds().extents.x : 0;
  engine::Vec3 centre = transform().position();
  for (int i = 0; i < points && !splatPf.empty(); ++i) {
    engine::GameObject* o = splatPf.Instantiate(&transform());
    if (!o) break;
    // Ten points give steps of 36 degrees, so index 3 sits at 108. Dividing as floats keeps the
    // fraction when the count does not divide 360, and a count of 0 never enters the loop.
    float a = (360.0f / static_cast<float>(points) * static_cast<float>(i)) * engine::kDeg2Rad;
    o->transform().SetLocalScale({0.4f, 0.4f, 1});
    o->transform().SetPosition({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, 0});
    o->transform().SetEulerAngles({0, 0, engine::Random::Global().Range(0.0f, 360.0f)});
    BloodSplat* splat = o->GetComponent<BloodSplat>();
    if (!splat) continue;
    // One above the saw's own order, so the blood draws over the blade.
    if (renderer) splat->SetSortingOrder(renderer->sortingOrder + 1);
    splat->SetDecayProgress(0);
    splats.emplace_back(splat);
  }
  SubscribeDraggable();
}

void Buzzsaw::Update() {
  if (speed != 0) Spin();
  MoveInPlayArea();
}

// With `demage` at 100 and a step of 0.02 seconds, each call deals 2, so the total follows contact
// time and not the number of calls.
void Buzzsaw::OnCollisionStay2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  ITakeDemage* taker = other ? other->GetComponent<ITakeDemage>() : nullptr;
  if (!taker) return;
  std::optional<engine::ContactPoint2D> c = MaxContact(collision);
  if (!c) return;
  // Read inside a physics call, the frame time is the step: `demage` per second of contact.
  taker->TakeContinuousDemage(engine::Vec3(c->point), engine::Vec3(c->normal), demage * time().deltaTime);
  // Any damage taker has been hurt by now; just body parts and their remnants leave blood.
  if (other->GetComponent<DestructibleBodyPart>() || other->GetComponent<BodyPartRemnant>()) {
    if (BloodSplat* s = NearestSplat(splats, engine::Vec3(c->point))) s->GetHit(0.2f);
  }
}

}  // namespace game
