// What the kick scooter and the skateboard share: a deck body on two motorised wheel joints that
// the selection joystick drives, a looping ride sound, a hit sound on contact, and a boarding
// trigger that offers the ride to a ragdoll whose body part enters it. Vehicles take no damage.
//
// The component sits on the deck, which carries the rigid body; the wheels, the grip and foot
// points are the deck's children, so mirroring the deck mirrors the whole vehicle.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/input/IDrivable.h"
#include "game/ragdoll/DemageTaker.h"
#include "game/ragdoll/IDockable.h"

namespace game {

class Ragdoll2D;

class Vehicle : public DemageTaker, public IDrivable, public IDockable {
 public:
  using Clips = std::vector<engine::AudioClipPtr>;

  engine::Handle<engine::WheelJoint2D> rearWheel, frontWheel;
  float maxSpeed = 2000;  // motor speed at full deflection, degrees per second
  engine::Handle<engine::GameObject> leftFootPoint, rightFootPoint;
  engine::Handle<engine::Rigidbody2D> rb;
  engine::Handle<engine::Collider2D> coll;
  Clips hitSounds;
  engine::Handle<engine::AudioSource> moveAudioSource;
  bool isDocked = false;
  // The rider, kept so that a vehicle going away can let it down first.
  engine::Handle<Ragdoll2D> ragdoll;

  static void DeclareFields(engine::Fields<Vehicle>& f);

  // IDrivable: x drives the motors (right is positive x), y is not used.
  void Move(engine::Vec2 direction) override;
  engine::Transform* GetTransform() override { return &transform(); }
  bool PauseFollow() override { return false; }

  // IDockable.
  void Dock(Ragdoll2D* r) override;
  void Undock() override;
  engine::Collider2D* GetCollider() override { return coll.Get(); }
  engine::Rigidbody2D* GetRb() override { return rb.Get(); }
  engine::Transform* GetLeftArm() override { return nullptr; }
  engine::Transform* GetRightArm() override { return nullptr; }
  engine::Transform* GetLeftFoot() override { return PointOf(leftFootPoint); }
  engine::Transform* GetRightFoot() override { return PointOf(rightFootPoint); }
  bool CanSit() override { return false; }

  // Lets the rider down first, then goes as every spawnable does.
  void Delete() override;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  Vehicle() = default;
  void OnDestroy() override;
  static engine::Transform* PointOf(const engine::Handle<engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
  }

 private:
  void LetRiderDown();
};

}  // namespace game
