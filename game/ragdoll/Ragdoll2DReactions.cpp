// What the ragdoll does when one of its joints tears or one of its parts explodes or is
// swallowed. The left and right sides differ on purpose: only the right shoulder has a stump
// sprite and only the right hip and thigh wound the torso.
#include "game/core/GameManager.h"
#include "game/core/Logger.h"
#include "game/core/SoundManager.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

namespace {
// Turns a lost joint or part into wounds on its neighbours, switched-off controllers, cleared
// joint fields and, for neck, head or torso, death. Each of the three event handlers passes what
// it was given to a chain of tests that finds the matching field, and calls HandleDockable last,
// because that counts the leg joints still present after the reaction. Within a branch, a joint
// field is cleared only after the calls that still need it. Neighbours may be gone already, so
// each is tested before it is told anything.
template <class T>
void BalanceOff(const engine::Handle<T>& part) {
  if (part) part->SetBalance(false);
}
template <class T>
void Trauma(const engine::Handle<T>& part) {
  if (part) part->SetTraumaVisuals();
}
// An empty field matches nothing, not even null, so a joint whose field was cleared cannot be
// answered a second time.
bool Is(const engine::Handle<engine::HingeJoint2D>& field, const engine::Joint2D* j) {
  return field && field.Get() == j;
}
// The same rule for parts; the concrete part is compared through its DestructibleBodyPart base.
template <class T>
bool Is(const engine::Handle<T>& field, const DestructibleBodyPart* bp) {
  return field && field.Get() == bp;
}
}  // namespace

// ---- Stumps: the limb on the body side of a tear bleeds only while it still hangs from the
// torso through intact joints of its side.

void Ragdoll2D::LeftAncleTorn() {
  // The ankle itself is not asked about, being the joint that is going. If the hip tore earlier,
  // the calf already lies apart from the body and gets the wound without the stream.
  Calf* c = leftCalf.Get();
  if (!c) return;
  if (IsPresent(leftHipJoint) && IsPresent(leftKneeJoint)) c->AncleWasTornWithBloodStream();
  else c->AncleWasTorn();
}

void Ragdoll2D::RightAncleTorn() {
  Calf* c = rightCalf.Get();
  if (!c) return;
  if (IsPresent(rightHipJoint) && IsPresent(rightKneeJoint)) c->AncleWasTornWithBloodStream();
  else c->AncleWasTorn();
}

// Above the knee only the hip is left to ask about.
void Ragdoll2D::LeftKneeTon() {
  Leg* l = leftLeg.Get();
  if (!l) return;
  if (IsPresent(leftHipJoint)) l->KneeWasTornWithBloodStream();
  else l->KneeWasTorn();
}

void Ragdoll2D::RightKneeTon() {
  Leg* l = rightLeg.Get();
  if (!l) return;
  if (IsPresent(rightHipJoint)) l->KneeWasTornWithBloodStream();
  else l->KneeWasTorn();
}

// The arm's counterpart of the ankle: shoulder and elbow must both hold for the forearm to bleed.
void Ragdoll2D::LeftPalmTorn() {
  Forearm* f = leftForearm.Get();
  if (!f) return;
  if (IsPresent(leftArmJoint) && IsPresent(leftElbowJoint)) f->WristWasTornWithBloodStream();
  else f->WristWasTorn();
}

void Ragdoll2D::RightPalmTorn() {
  Forearm* f = rightForearm.Get();
  if (!f) return;
  if (IsPresent(rightArmJoint) && IsPresent(rightElbowJoint)) f->WristWasTornWithBloodStream();
  else f->WristWasTorn();
}

// Only the shoulder lies between the upper arm and the torso.
void Ragdoll2D::LeftElbowTorn() {
  Arm* a = leftArm.Get();
  if (!a) return;
  if (IsPresent(leftArmJoint)) a->ElbowWasTornWithBloodStream();
  else a->ElbowWasTorn();
}

void Ragdoll2D::RightElbowTorn() {
  Arm* a = rightArm.Get();
  if (!a) return;
  if (IsPresent(rightArmJoint)) a->ElbowWasTornWithBloodStream();
  else a->ElbowWasTorn();
}

// ---- A joint tore.

void Ragdoll2D::Bp_OnJointDisconnect(engine::Joint2D* j) {
  if (!j) return;
  // Dying once: the neck of a body already dead tears for nothing; its other joints still pay.
  bool deadNeck = isDead && Is(neck, j);
  // deadNeck is worked out before the reaction runs, because ReactToTornJoint clears the neck
  // field and the joint would no longer match it.
  GameManager* game = deadNeck ? nullptr : GameManager::Instance();
  if (game) {
    game->IncreaseScoreByFromOrigin(jointBreakPoints, j->transform().position());
  }
  ReactToTornJoint(j);
  HandleDockable();
}

// Gives false when the joint is in no field, for instance when the part it held exploded first and
// that reaction cleared the field. The handler above does not use the answer.
bool Ragdoll2D::ReactToTornJoint(engine::Joint2D* j) {
  if (Is(neck, j)) {
    if (torso) torso->HeadWasTorn();
    if (head) head->WasTorn();
    neck = nullptr;
    // The neck is the only joint whose tear kills.
    Die();
  } else if (Is(leftArmJoint, j)) {
    if (torso) torso->LeftArmWasTorn();
    if (leftArm) leftArm->ShoulderWasTorn();
    leftArmJoint = nullptr;
  } else if (Is(rightArmJoint, j)) {
    if (torso) torso->RightArmWasTorn();
    if (rightArm) rightArm->ShoulderWasTorn();
    rightArmJoint = nullptr;
  } else if (Is(leftElbowJoint, j)) {
    LeftElbowTorn();
    // The forearm is given the joint itself, so this call has to come before the field is cleared.
    if (leftForearm) leftForearm->ElbowWasTorn(leftElbowJoint.Get());
    leftElbowJoint = nullptr;
  } else if (Is(rightElbowJoint, j)) {
    RightElbowTorn();
    if (rightForearm) rightForearm->ElbowWasTorn(rightElbowJoint.Get());
    rightElbowJoint = nullptr;
  } else if (Is(leftWristJoint, j)) {
    LeftPalmTorn();
    Trauma(leftPalm);
    leftWristJoint = nullptr;
  } else if (Is(rightWristJoint, j)) {
    RightPalmTorn();
    Trauma(rightPalm);
    rightWristJoint = nullptr;
  } else if (Is(leftHipJoint, j)) {
    if (torso) torso->LeftHipWasTorn();
    if (leftLeg) leftLeg->HipWasTorn();
    // Calf and foot are still hinged to the thigh but cut off from the body, so they go limp with
    // it. Knee and ankle keep their fields: a later tear there is still answered, without a stream
    // because the hip is missing.
    BalanceOff(leftCalf);
    BalanceOff(leftFoot);
    leftHipJoint = nullptr;
  } else if (Is(rightHipJoint, j)) {
    if (torso) torso->RighHipWasTorn();
    if (rightLeg) rightLeg->HipWasTorn();
    BalanceOff(rightCalf);
    BalanceOff(rightFoot);
    rightHipJoint = nullptr;
  } else if (Is(leftKneeJoint, j)) {
    LeftKneeTon();
    if (leftCalf) leftCalf->KneeWasTorn();
    // The foot goes loose with the calf it hangs from, while the thigh keeps its controller.
    BalanceOff(leftFoot);
    leftKneeJoint = nullptr;
  } else if (Is(rightKneeJoint, j)) {
    RightKneeTon();
    if (rightCalf) rightCalf->KneeWasTorn();
    BalanceOff(rightFoot);
    rightKneeJoint = nullptr;
  } else if (Is(leftAncleJoint, j)) {
    LeftAncleTorn();
    Trauma(leftFoot);
    BalanceOff(leftFoot);
    leftAncleJoint = nullptr;
  } else if (Is(rightAncleJoint, j)) {
    RightAncleTorn();
    Trauma(rightFoot);
    BalanceOff(rightFoot);
    rightAncleJoint = nullptr;
  } else {
    return false;
  }
  return true;
}

// ---- A part exploded.

void Ragdoll2D::PlayExplodeSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(explodeSounds, 1, 0);
}

void Ragdoll2D::Bp_OnExplode(DestructibleBodyPart* bp) {
  PlayExplodeSound();
  ReactToExplodedPart(bp);
  HandleDockable();
}

void Ragdoll2D::ReactToExplodedPart(DestructibleBodyPart* bp) {
  if (Is(head, bp)) {
    if (torso) torso->HeadWasTorn();
    Die();
    // With the field cleared, a later report of this neck joint matches no branch and cannot wound
    // the torso again.
    neck = nullptr;
  } else if (Is(torso, bp)) {
    // Die gets the rider off its vehicle here, before the hips are cleared. All five limbs and the
    // head then take their wounds, as the torso was what held them.
    Die();
    if (head) head->WasTorn();
    if (rightArm) rightArm->ShoulderWasTorn();
    if (leftArm) leftArm->ShoulderWasTorn();
    if (leftLeg) leftLeg->HipWasTorn();
    if (rightLeg) rightLeg->HipWasTorn();
    neck = nullptr;
    leftHipJoint = nullptr;
    rightHipJoint = nullptr;
    leftArmJoint = nullptr;
    rightArmJoint = nullptr;
  } else if (Is(leftFoot, bp)) {
    LeftAncleTorn();
    leftAncleJoint = nullptr;
  } else if (Is(rightFoot, bp)) {
    RightAncleTorn();
    rightAncleJoint = nullptr;
  } else if (Is(rightCalf, bp)) {
    RightKneeTon();
    Trauma(rightFoot);
    BalanceOff(rightFoot);
    // The ankle field stays, yet the knee alone makes BothLegsDisconnected count this leg as lost.
    rightKneeJoint = nullptr;
  } else if (Is(leftCalf, bp)) {
    LeftKneeTon();
    Trauma(leftFoot);
    BalanceOff(leftFoot);
    leftKneeJoint = nullptr;
  } else if (Is(rightLeg, bp)) {
    if (torso) torso->RighHipWasTorn();
    if (rightCalf) rightCalf->KneeWasTorn();
    // Losing a thigh this way fells the whole body at the next SyncBalance. It does not kill, so a
    // Jump with some part in contact can still set the rest upright.
    isBalanced = false;
    rightKneeJoint = nullptr;
    rightHipJoint = nullptr;
  } else if (Is(leftLeg, bp)) {
    isBalanced = false;
    leftKneeJoint = nullptr;
    leftHipJoint = nullptr;
  } else if (Is(leftPalm, bp)) {
    LeftPalmTorn();
    leftWristJoint = nullptr;
  } else if (Is(rightPalm, bp)) {
    RightPalmTorn();
    rightWristJoint = nullptr;
  } else if (Is(leftForearm, bp)) {
    LeftElbowTorn();
    Trauma(leftPalm);
    // A forearm takes both its ends with it, so wrist and elbow are cleared together, after
    // LeftElbowTorn has looked at the shoulder.
    leftWristJoint = nullptr;
    leftElbowJoint = nullptr;
  } else if (Is(rightForearm, bp)) {
    RightElbowTorn();
    Trauma(rightPalm);
    rightWristJoint = nullptr;
    rightElbowJoint = nullptr;
  } else if (Is(leftArm, bp)) {
    if (torso) torso->LeftArmWasTorn();
    // As with a torn elbow, the joint is handed over before its field is cleared.
    if (leftForearm) leftForearm->ElbowWasTorn(leftElbowJoint.Get());
    leftElbowJoint = nullptr;
    leftArmJoint = nullptr;
  } else if (Is(rightArm, bp)) {
    if (torso) torso->RightArmWasTorn();
    if (rightForearm) rightForearm->ElbowWasTorn(rightElbowJoint.Get());
    rightElbowJoint = nullptr;
    rightArmJoint = nullptr;
  }
}

// ---- A part was swallowed: no streams, and only the elbows are dropped from the record.

void Ragdoll2D::Bp_OnConsumed(DestructibleBodyPart* bp) {
  // Swallowing shares the explosion's sound, and like an explosion it adds no score here.
  PlayExplodeSound();
  ReactToConsumedPart(bp);
  bool othersLeft = false;
  for (auto& h : bodyParts) {
    // The swallowed part is left out by name because it may still be active while its event is
    // raised. The result decides nothing but the log line.
    if (h && h.Get() != bp && h->isActiveAndEnabled()) othersLeft = true;
  }
  if (!othersLeft) Logger::Inf("all dead");
  // Leg fields are not cleared on this path, so a rider gets off only if IsPresent finds the
  // joints broken or destroyed, or if Die has already undocked it.
  HandleDockable();
}

void Ragdoll2D::ReactToConsumedPart(DestructibleBodyPart* bp) {
  if (Is(head, bp)) {
    // The neck field stays set, so if that joint tears later, Bp_OnJointDisconnect recognises a
    // dead neck and gives no points.
    Die();
  } else if (Is(torso, bp)) {
    Die();
    // The head only gets its wound sprites here, where an exploded torso calls WasTorn on it.
    Trauma(head);
    if (rightArm) rightArm->ShoulderWasTorn();
    if (leftArm) leftArm->ShoulderWasTorn();
    if (leftLeg) leftLeg->HipWasTorn();
    if (rightLeg) rightLeg->HipWasTorn();
  } else if (Is(leftFoot, bp)) {
    // Calls the calf directly and not LeftAncleTorn, which would choose the stream while hip and
    // knee hold.
    if (leftCalf) leftCalf->AncleWasTorn();
  } else if (Is(rightFoot, bp)) {
    if (rightCalf) rightCalf->AncleWasTorn();
  } else if (Is(rightCalf, bp)) {
    // The thigh is told directly for the same reason, going round RightKneeTon and its stream.
    if (rightLeg) rightLeg->KneeWasTorn();
    Trauma(rightFoot);
    BalanceOff(rightFoot);
  } else if (Is(leftCalf, bp)) {
    if (leftLeg) leftLeg->KneeWasTorn();
    Trauma(leftFoot);
    BalanceOff(leftFoot);
  } else if (Is(rightLeg, bp)) {
    if (torso) torso->SetTrauma();
    if (rightCalf) rightCalf->KneeWasTorn();
    // The fall is the same as for an exploded thigh, though hip and knee keep their fields.
    isBalanced = false;
  } else if (Is(leftLeg, bp)) {
    isBalanced = false;
  } else if (Is(leftPalm, bp)) {
    if (leftForearm) leftForearm->WristWasTorn();
  } else if (Is(rightPalm, bp)) {
    if (rightForearm) rightForearm->WristWasTorn();
  } else if (Is(leftForearm, bp)) {
    if (leftArm) leftArm->ElbowWasTorn();
    Trauma(leftPalm);
  } else if (Is(rightForearm, bp)) {
    if (rightArm) rightArm->ElbowWasTorn();
    Trauma(rightPalm);
  } else if (Is(leftArm, bp)) {
    // The forearm needs the joint, so the elbow is passed on first and dropped from the record
    // after; the shoulder field stays as it is.
    if (leftForearm) leftForearm->ElbowWasTorn(leftElbowJoint.Get());
    leftElbowJoint = nullptr;
  } else if (Is(rightArm, bp)) {
    if (torso) torso->RightArmConsumed();
    if (rightForearm) rightForearm->ElbowWasTorn(rightElbowJoint.Get());
    rightElbowJoint = nullptr;
  }
}

}  // namespace game
