// The kick scooter: the rider holds the handlebar and stands on the deck (sitting when `canSit`),
// turns round with it, and is let down when the scooter is deleted. Flipping mirrors the
// scooter and, through OnFlip, its rider; the rider turning by itself mirrors the scooter.
#pragma once

#include "game/ui/SelectionCapabilities.h"
#include "game/vehicles/Vehicle.h"

namespace game {

class DraggableRigidBody;
class Wheel;

class KickScooter : public Vehicle, public IFlippable {
 public:
  engine::Handle<Wheel> fWheel, rWheel;
  engine::Handle<engine::GameObject> leftHandPoint, rightHandPoint;
  bool canSit = true;
  engine::Handle<DraggableRigidBody> drb;
  bool isPicked = false;

  static void DeclareFields(engine::Fields<KickScooter>& f);

  bool PauseFollow() override { return isPicked; }

  void Dock(Ragdoll2D* r) override;
  void Undock() override;
  engine::Transform* GetLeftArm() override { return PointOf(leftHandPoint); }
  engine::Transform* GetRightArm() override { return PointOf(rightHandPoint); }
  bool CanSit() override { return canSit; }

  // Tells the rider, then mirrors.
  void Flip() override;
  // Mirrored when the x scale is exactly 1, straight otherwise.
  void Mirror();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ListenToPicks(bool on);
};

// The skateboard: feet only, never sits, does not flip.
class ScateBoard : public Vehicle {
 public:
  static void DeclareFields(engine::Fields<ScateBoard>& f) { f.Inherit<Vehicle>(); }
};

}  // namespace game
