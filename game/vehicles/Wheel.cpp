/*
 * Relays the drag events of its own body to listeners such as the scooter, and turns spin into
 * damage when a contact begins.
 */
#include "game/vehicles/Wheel.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/input/DraggableRigidBody.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

REGISTER_COMPONENT(Wheel)

void Wheel::DeclareFields(engine::Fields<Wheel>& f) {
  f.Add("parentSpawnable", &Wheel::parentSpawnable).Add("hitSounds", &Wheel::hitSounds);
}

void Wheel::Awake() {
  rb = GetComponent<engine::Rigidbody2D>();
  drb = GetComponent<DraggableRigidBody>();
  if (DraggableRigidBody* d = drb.Get()) {
    // Listeners subscribe to the wheel's events and need not know its drag component.
    d->OnPickedUp.Add([this] { OnPicked.Raise(); }, this);
    d->OnDropped.Add([this] { OnDropped.Raise(); }, this);
  }
}

void Wheel::OnDestroy() {
  if (DraggableRigidBody* d = drb.Get()) {
    d->OnPickedUp.RemoveAll(this);
    d->OnDropped.RemoveAll(this);
  }
}

engine::GameObject* Wheel::GetMainGameObject() {
  SpawnableObject* parent = parentSpawnable.Get();
  return parent ? &parent->gameObject() : nullptr;
}

void Wheel::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  // Looked up by interface, so whatever implements it can be ground, not just one class.
  ITakeDemage* target = other ? other->GetComponent<ITakeDemage>() : nullptr;
  if (!target) return;
  engine::ContactPoint2D c = DemageTaker::MaxContactOf(collision);
  if (DemageTaker::IsNoContact(c)) return;
  engine::Rigidbody2D* body = rb.Get();
  // The absolute value makes both spin directions hurt alike. Without a body the spin is 0, which
  // gives neither sound nor damage.
  float spin = body ? std::fabs(body->angularVelocity()) : 0;
  if (spin > kLoudSpin) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayImpactRandomOneShot(hitSounds, 1, 0);
  }
  // Read during the physics step, the frame time is the step.
  float demage = spin * kSpinDemageFactor * time().deltaTime;
  // With a step of 0.02 s, a spin of 1000 gives 1000 * 0.5 * 0.02 = 10 and is dealt, while 100
  // gives 1 and is dropped.
  if (demage >= kMinDemage) target->TakeContinuousDemage(engine::Vec3(c.point), engine::Vec3(c.normal), demage);
}

}  // namespace game
