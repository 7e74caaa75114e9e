/*
 * Gives the kinds of body part their own responses to a tear or loss beside them, on top of the
 * shared DestructibleBodyPart behaviour. A response may switch to the wounded look, show a stump
 * sprite or start blood at a joint point. The blood prefabs come from the owning ragdoll, so
 * without one that step is skipped while the visuals still change. Foot and Torso extend the base
 * Awake: the foot anchors its ankle, and the torso finds its stump sprites and hides them until
 * they are needed.
 */
#include "game/ragdoll/BodyPartKinds.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

REGISTER_COMPONENT(Foot)
REGISTER_COMPONENT(Palm)
REGISTER_COMPONENT(Head)
REGISTER_COMPONENT(Torso)
REGISTER_COMPONENT(OneJointLimb)

void Foot::DeclareFields(engine::Fields<Foot>& f) {
  f.Inherit<DestructibleBodyPart>()
      .Add("jointConnectionPoint", &Foot::jointConnectionPoint)
      .Add("joint", &Foot::joint)
      .Add("footExternalConnectionJoint", &Foot::footExternalConnectionJoint);
}

void Foot::Awake() {
  DestructibleBodyPart::Awake();
  engine::HingeJoint2D* ankle = joint.Get();
  engine::GameObject* point = jointConnectionPoint.Get();
  if (ankle && point) {
    // A joint's anchor is given in the space of its own object, so the point's world position is
    // converted to the foot's local space first.
    engine::Vec3 local = transform().InverseTransformPoint(point->transform().position());
    ankle->SetAnchor({local.x, local.y});
  }
  UpdateJointConnection();
}

void Palm::DeclareFields(engine::Fields<Palm>& f) {
  f.Inherit<DestructibleBodyPart>().Add("handExternalConnectionJoint", &Palm::handExternalConnectionJoint);
}

void Head::DeclareFields(engine::Fields<Head>& f) {
  f.Inherit<DestructibleBodyPart>().Add("neckJointPoint", &Head::neckJointPoint);
}

void Head::WasTorn() {
  SetTraumaVisuals();
  Ragdoll2D* r = ragdoll.Get();
  engine::GameObject* neckPoint = neckJointPoint.Get();
  // Parented to the neck point, so the burst moves along with it.
  if (r && neckPoint) r->GetBloodBurstPf().Instantiate(&neckPoint->transform());
}

void Torso::DeclareFields(engine::Fields<Torso>& f) {
  f.Inherit<DestructibleBodyPart>()
      .Add("armJointPoint", &Torso::armJointPoint)
      .Add("neckJointPoint", &Torso::neckJointPoint)
      .Add("hipJointPoint", &Torso::hipJointPoint);
}

void Torso::Awake() {
  DestructibleBodyPart::Awake();
  // Hides the sprite at a point and returns it, or returns null when the point is unset or has no
  // renderer; the handlers below then skip showing it.
  auto stump = [](const engine::Handle<engine::GameObject>& point) -> engine::SpriteRenderer* {
    engine::SpriteRenderer* s = point ? point->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (s) s->SetEnabled(false);
    return s;
  };
  neckSr = stump(neckJointPoint);
  // The hip point is not searched, since a right hip tear shows on the torso's own sprite instead.
  armSr = stump(armJointPoint);
}

void Torso::HeadWasTorn() {
  if (engine::SpriteRenderer* s = neckSr.Get()) s->SetEnabled(true);
  Ragdoll2D* r = ragdoll.Get();
  engine::GameObject* neckPoint = neckJointPoint.Get();
  if (!r || !neckPoint) return;
  // The neck gets three streams at the same point, where an arm or hip tear asks for one through
  // StreamFrom.
  for (int i = 0; i < 3; ++i) r->GetBloodStreamPf().Instantiate(&neckPoint->transform());
}

void Torso::ShowArmStump() {
  if (engine::SpriteRenderer* s = armSr.Get()) s->SetEnabled(true);
}

void Torso::StreamFrom(const engine::Handle<engine::GameObject>& point) {
  if (Ragdoll2D* r = ragdoll.Get()) InitBloodStream(r->GetBloodStreamPf(), point.Get());
}

// Both shoulders share one arm point, so left and right tears bleed from the same place.
void Torso::LeftArmWasTorn() { StreamFrom(armJointPoint); }

// Only the right shoulder has a stump sprite.
void Torso::RightArmWasTorn() {
  ShowArmStump();
  StreamFrom(armJointPoint);
}

// A consumed arm shows the stump but starts no blood stream, unlike a torn one.
void Torso::RightArmConsumed() { ShowArmStump(); }

void Torso::LeftHipWasTorn() { StreamFrom(hipJointPoint); }

// Only the right hip wounds the torso's own sprite.
void Torso::RighHipWasTorn() {
  SetTraumaVisuals();
  StreamFrom(hipJointPoint);
}

void OneJointLimb::DeclareFields(engine::Fields<OneJointLimb>& f) {
  f.Inherit<DestructibleBodyPart>().Add("topTraumaSprite", &OneJointLimb::topTraumaSprite);
}

}  // namespace game
