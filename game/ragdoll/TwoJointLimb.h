// The limbs with a joint at each end: upper arm, forearm, thigh and calf. The top end is the
// one towards the torso. A wound at one end shows that end's sprite, at both ends the part's
// wounded sprite; the rule looks only at the sprite shown.
#pragma once

#include "engine/physics/HingeJoint2D.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

class TwoJointLimb : public DestructibleBodyPart {
 public:
  engine::Handle<engine::GameObject> bloodStreamPoint;  // where a stream leaves the bottom end
  std::shared_ptr<engine::Sprite> topTraumaSprite;
  std::shared_ptr<engine::Sprite> bottomTraumaSprite;

  static void DeclareFields(engine::Fields<TwoJointLimb>& f);

 protected:
  void SetTopTraumaVisuals();
  void SetBottomTraumaVisuals();
  void SetBottomTraumaVisualsWithBloodSpream();
};

class Arm : public TwoJointLimb {
 public:
  static void DeclareFields(engine::Fields<Arm>& f) { f.Inherit<TwoJointLimb>(); }
  void ShoulderWasTorn() { SetTopTraumaVisuals(); }
  void ElbowWasTorn() { SetBottomTraumaVisuals(); }
  void ElbowWasTornWithBloodStream() { SetBottomTraumaVisualsWithBloodSpream(); }
};

class Forearm : public TwoJointLimb {
 public:
  static void DeclareFields(engine::Fields<Forearm>& f) { f.Inherit<TwoJointLimb>(); }
  // Shows the top wound and removes the elbow joint (which sits on the forearm), so the
  // forearm falls free whatever else it holds.
  void ElbowWasTorn(engine::HingeJoint2D* elbowJoint);
  void WristWasTorn() { SetBottomTraumaVisuals(); }
  void WristWasTornWithBloodStream() { SetBottomTraumaVisualsWithBloodSpream(); }
};

class Leg : public TwoJointLimb {
 public:
  static void DeclareFields(engine::Fields<Leg>& f) { f.Inherit<TwoJointLimb>(); }
  void HipWasTorn() {
    SetTopTraumaVisuals();
    SetBalance(false);
  }
  void KneeWasTorn() { SetBottomTraumaVisuals(); }
  void KneeWasTornWithBloodStream() { SetBottomTraumaVisualsWithBloodSpream(); }
};

class Calf : public TwoJointLimb {
 public:
  static void DeclareFields(engine::Fields<Calf>& f) { f.Inherit<TwoJointLimb>(); }
  void KneeWasTorn() {
    SetTopTraumaVisuals();
    SetBalance(false);
  }
  void AncleWasTorn() { SetBottomTraumaVisuals(); }
  void AncleWasTornWithBloodStream() { SetBottomTraumaVisualsWithBloodSpream(); }
};

}  // namespace game
