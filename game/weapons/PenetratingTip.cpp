/*
 * Sorts what the tip's trigger enters on its mask and raises at most one of two events for it.
 */
#include "game/weapons/PenetratingTip.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

REGISTER_COMPONENT(PenetratingTip)

void PenetratingTip::DeclareFields(engine::Fields<PenetratingTip>& f) { f.Add("demageMask", &PenetratingTip::demageMask); }

void PenetratingTip::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (!demageMask.Contains(o.layer())) return;
  // A body part is looked for first and ends the call, so its rigid body is not reported as a
  // second contact.
  if (auto* part = o.GetComponent<DestructibleBodyPart>()) {
    OnTipTriggeredDestructibleBodyPart.Raise(part, &other);
    return;
  }
  if (engine::Rigidbody2D* body = other.attachedRigidbody()) {
    OnTipTriggeredRigidBody.Raise(body, &other);
  } else if (!other.isTrigger()) {
    OnTipTriggeredRigidBody.Raise(nullptr, &other);
  }
}

}  // namespace game
