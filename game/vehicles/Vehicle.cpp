#include "game/vehicles/Vehicle.h"

#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

void Vehicle::DeclareFields(engine::Fields<Vehicle>& f) {
  f.Inherit<DemageTaker>()
      .Add("rearWheel", &Vehicle::rearWheel)
      .Add("frontWheel", &Vehicle::frontWheel)
      .Add("maxSpeed", &Vehicle::maxSpeed)
      .Add("leftFootPoint", &Vehicle::leftFootPoint)
      .Add("rightFootPoint", &Vehicle::rightFootPoint)
      .Add("rb", &Vehicle::rb)
      .Add("coll", &Vehicle::coll)
      .Add("hitSounds", &Vehicle::hitSounds)
      .Add("moveAudioSource", &Vehicle::moveAudioSource);
}

// Box2D turns the wheel, relative to the deck, counter-clockwise for a positive speed, so a
// wheel rolling right turns the other way: right on the stick is a negative motor speed.
void Vehicle::Move(engine::Vec2 direction) {
  engine::WheelJoint2D* rear = rearWheel.Get();
  engine::WheelJoint2D* front = frontWheel.Get();
  engine::AudioSource* sound = moveAudioSource.Get();
  if (direction.x == 0) {
    if (rear) rear->SetUseMotor(false);
    if (front) front->SetUseMotor(false);
    if (sound && sound->isPlaying()) sound->Stop();
    return;
  }
  if (rear) rear->SetUseMotor(true);
  if (front) front->SetUseMotor(true);
  if (rear) {
    // The front wheel gets the rear's settings, its maximum torque included.
    engine::JointMotor2D motor = rear->motor();
    motor.motorSpeed = direction.x * -maxSpeed;
    rear->SetMotor(motor);
    if (front) front->SetMotor(motor);
  }
  if (sound && !sound->isPlaying()) sound->Play();
}

void Vehicle::Dock(Ragdoll2D* r) {
  isDocked = true;
  ragdoll = r;
}

void Vehicle::Undock() {
  isDocked = false;
  ragdoll = nullptr;
}

void Vehicle::LetRiderDown() {
  // The ragdoll's Undock calls back our Undock.
  if (Ragdoll2D* rider = ragdoll.Get()) rider->Undock();
  Undock();
}

void Vehicle::Delete() {
  LetRiderDown();
  DemageTaker::Delete();
}

void Vehicle::OnDestroy() { LetRiderDown(); }

void Vehicle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::ContactPoint2D c = GetMaxContact(collision);
  if (IsNoContact(c) || c.normalImpulse <= 0.1f) return;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayRagdollRandomOneShot(hitSounds, Utils::InterpolateValue(c.normalImpulse, 1, 10, 0.2f, 0.7f), 0);
  }
}

void Vehicle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isDocked) return;
  auto* part = other.gameObject().GetComponent<DestructibleBodyPart>();
  if (Ragdoll2D* r = part ? part->ragdoll.Get() : nullptr) r->Dock(this);
}

}  // namespace game
