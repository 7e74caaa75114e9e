// The body parts with one joint or none of their own: feet, hands, head and torso, and the
// declared one-joint limb. Their operations are called by the ragdoll when a joint next to
// the part tears or a neighbour is lost.
#pragma once

#include "engine/physics/HingeJoint2D.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

class Foot : public DestructibleBodyPart {
 public:
  engine::Handle<engine::GameObject> jointConnectionPoint;
  engine::Handle<engine::HingeJoint2D> joint;  // the ankle, anchored at jointConnectionPoint
  // Holds the foot on a vehicle: a hinge of the foot's own, switched off until it rides.
  engine::Handle<engine::HingeJoint2D> footExternalConnectionJoint;

  static void DeclareFields(engine::Fields<Foot>& f);

  void WasTorn() {
    SetTraumaVisuals();
    SetBalance(false);
  }
  void SetTraumaVisuals() { DestructibleBodyPart::SetTraumaVisuals(); }
  engine::HingeJoint2D* GetExternalConnectingJoint() const { return footExternalConnectionJoint.Get(); }

 protected:
  void Awake() override;
};

class Palm : public DestructibleBodyPart {
 public:
  // Holds the hand on a grip: a hinge of the hand's own, switched off until it holds one.
  engine::Handle<engine::HingeJoint2D> handExternalConnectionJoint;

  static void DeclareFields(engine::Fields<Palm>& f);

  void WristWasTorn() { SetTraumaVisuals(); }
  void SetTraumaVisuals() { DestructibleBodyPart::SetTraumaVisuals(); }
  engine::HingeJoint2D* GetExternalConnectingJoint() const { return handExternalConnectionJoint.Get(); }
};

class Head : public DestructibleBodyPart {
 public:
  engine::Handle<engine::GameObject> neckJointPoint;

  static void DeclareFields(engine::Fields<Head>& f);

  // The wounded look and a burst at the neck.
  void WasTorn();
  void WasConsumed() { SetTraumaVisuals(); }
  void SetTraumaVisuals() { DestructibleBodyPart::SetTraumaVisuals(); }
};

class Torso : public DestructibleBodyPart {
 public:
  engine::Handle<engine::GameObject> armJointPoint;
  engine::Handle<engine::GameObject> neckJointPoint;
  engine::Handle<engine::GameObject> hipJointPoint;
  // The stumps drawn at the neck and the right shoulder, found on those points.
  engine::Handle<engine::SpriteRenderer> neckSr;
  engine::Handle<engine::SpriteRenderer> armSr;

  static void DeclareFields(engine::Fields<Torso>& f);

  void HeadWasTorn();
  void LeftArmWasTorn();
  void RightArmWasTorn();
  void RightArmConsumed();
  void LeftHipWasTorn();
  void RighHipWasTorn();
  void SetTrauma() { SetTraumaVisuals(); }
  void SetTraumaVisuals() { DestructibleBodyPart::SetTraumaVisuals(); }

 protected:
  void Awake() override;

 private:
  void ShowArmStump();
  void StreamFrom(const engine::Handle<engine::GameObject>& point);
};

// Declared for content; adds nothing to the part.
class OneJointLimb : public DestructibleBodyPart {
 public:
  std::shared_ptr<engine::Sprite> topTraumaSprite;

  static void DeclareFields(engine::Fields<OneJointLimb>& f);
};

}  // namespace game
