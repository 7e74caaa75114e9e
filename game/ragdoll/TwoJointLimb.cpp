/*
 * Shows wounds on a limb's sprite and lets blood out of its bottom end. Each setter compares the
 * sprite shown now with the other end's wound, so no separate flags are kept and the two ends may
 * tear in either order.
 */
#include "game/ragdoll/TwoJointLimb.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

REGISTER_COMPONENT(Arm)
REGISTER_COMPONENT(Forearm)
REGISTER_COMPONENT(Leg)
REGISTER_COMPONENT(Calf)

void TwoJointLimb::DeclareFields(engine::Fields<TwoJointLimb>& f) {
  f.Inherit<DestructibleBodyPart>()
      .Add("bloodStreamPoint", &TwoJointLimb::bloodStreamPoint)
      .Add("topTraumaSprite", &TwoJointLimb::topTraumaSprite)
      .Add("bottomTraumaSprite", &TwoJointLimb::bottomTraumaSprite);
}

void TwoJointLimb::SetTopTraumaVisuals() {
  engine::SpriteRenderer* s = sr.Get();
  if (!s) return;
  s->sprite = s->sprite == bottomTraumaSprite ? traumaSprite : topTraumaSprite;
}

void TwoJointLimb::SetBottomTraumaVisuals() {
  engine::SpriteRenderer* s = sr.Get();
  if (!s) return;
  s->sprite = s->sprite == topTraumaSprite ? traumaSprite : bottomTraumaSprite;
}

void TwoJointLimb::SetBottomTraumaVisualsWithBloodSpream() {
  SetBottomTraumaVisuals();
  // Without a ragdoll to supply the stream's template, the wound sprite still changes.
  if (Ragdoll2D* r = ragdoll.Get()) InitBloodStream(r->GetBloodStreamPf(), bloodStreamPoint.Get());
}

void Forearm::ElbowWasTorn(engine::HingeJoint2D* elbowJoint) {
  SetTopTraumaVisuals();
  // The sprite changes even when the joint is already gone and null comes in.
  if (elbowJoint) engine::Destroy(elbowJoint);
}

}  // namespace game
