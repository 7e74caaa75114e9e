// Standing, walking, jumping, punching and turning round. Nothing is animated: the ragdoll
// moves by setting its parts' Balance targets, driving the hip motors and pushing the torso.
#include "engine/core/Scene.h"
#include "game/ragdoll/Balance.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace game {

namespace {
// Turns the control calls into balance targets, motor speeds and one impulse. Walking is a
// coroutine that swaps the legs every stepTime until it is stopped, while a jump or a punch is a
// chain of stages started by name through Invoke. A joint may tear between two stages, so the
// stages test their joints and parts anew. SyncBalance carries isBalanced over to the controllers,
// and turning mirrors the parts first and the hinge limits after them.
constexpr float kPunchAngle = 110;
constexpr float kPunchRate = 500;
constexpr float kPunchTime = 0.1f;
constexpr float kLeftContactTorsoRate = 100;
constexpr float kRightContactLean = 1.5f;
}  // namespace

// ---- Balance.

bool Ragdoll2D::IsOnGround() const {
  // Any part in contact counts, not just the feet, so a body lying on its back can still use Jump
  // to get up.
  for (auto& bp : bodyParts) {
    if (bp && bp->isInContact) return true;
  }
  return false;
}

// The part directly under a joint counts as below it: with the left knee torn, the left calf and
// foot give true and the left thigh false. Arms, head, torso and null always give false.
bool Ragdoll2D::IsBelowMissingLegJoint(const DestructibleBodyPart* part) const {
  if (!part) return false;
  auto below = [&](const engine::Handle<Leg>& thigh, const engine::Handle<Calf>& calf, const engine::Handle<Foot>& foot,
                   const JointRef& hip, const JointRef& knee, const JointRef& ankle) {
    bool isThigh = thigh.Get() == part, isCalf = calf.Get() == part, isFoot = foot.Get() == part;
    if (!IsPresent(hip) && (isThigh || isCalf || isFoot)) return true;
    if (!IsPresent(knee) && (isCalf || isFoot)) return true;
    return !IsPresent(ankle) && isFoot;
  };
  return below(leftLeg, leftCalf, leftFoot, leftHipJoint, leftKneeJoint, leftAncleJoint) ||
         below(rightLeg, rightCalf, rightFoot, rightHipJoint, rightKneeJoint, rightAncleJoint);
}

// Works on a change of the flag only, so a controller that a reaction switched off singly stays
// off until isBalanced next changes.
void Ragdoll2D::SyncBalance() {
  if (isBalanced == wasBalanced) return;
  for (auto& b : balances) {
    if (!b) continue;
    // Without the second test, getting up would switch a severed leg's controllers back on. A
    // Balance whose object has no body part passes null here and follows the flag alone.
    bool on = isBalanced && !IsBelowMissingLegJoint(b->GetComponent<DestructibleBodyPart>());
    b->SetEnabled(on);
  }
  wasBalanced = isBalanced;
}

// Getting up resets no targets: each controller goes on from the one it last had. The parts
// below a missing joint stay loose through the sync.
void Ragdoll2D::HandleBalance() { isBalanced = true; }

// ---- Walking.

void Ragdoll2D::Walk(engine::Vec2 dir) {
  if (isDead) return;
  // The squared length is compared, so a direction shorter than 0.00001 means stop.
  if (dir.SqrLength() < 1e-10f) {
    if (stepCoroutine) StopWalking();
    return;
  }
  // Only an exact -1 or 1 turns the body; a slanted direction such as (0.7, 0.7) starts the steps
  // without a turn.
  if ((dir.x == -1 && !isFlipped) || (dir.x == 1 && isFlipped)) Flip();
  // The old sequence has to end first, or two would run side by side, both toggling isRightLegStep
  // and setting the same targets.
  if (stepCoroutine) StopCoroutine(stepCoroutine);
  stepCoroutine = StartCoroutine(StepSequence());
}

// Stops the step sequence last started and puts the legs and torso back; the handle stays.
void Ragdoll2D::StopWalking() {
  StopCoroutine(stepCoroutine);
  ResetStep();
}

// Never ends by itself. The leg is toggled before the wait, and in a member, so a walk broken off
// during the wait goes on with the other leg next time.
engine::Coroutine Ragdoll2D::StepSequence() {
  for (;;) {
    if (isRightLegStep) RightContact();
    else LeftContact();
    isRightLegStep = !isRightLegStep;
    co_await engine::WaitForSeconds(stepTime);
  }
}

// One leg's three targets, or its controllers off when its hip is gone.
void Ragdoll2D::StepLeg(bool left, float sign) {
  DestructibleBodyPart* thigh = left ? static_cast<DestructibleBodyPart*>(leftLeg.Get()) : rightLeg.Get();
  DestructibleBodyPart* calf = left ? static_cast<DestructibleBodyPart*>(leftCalf.Get()) : rightCalf.Get();
  DestructibleBodyPart* foot = left ? static_cast<DestructibleBodyPart*>(leftFoot.Get()) : rightFoot.Get();
  // Asked again at each step, because the hip may have torn since the last one.
  if (!IsPresent(left ? leftHipJoint : rightHipJoint)) {
    for (DestructibleBodyPart* p : {thigh, calf, foot}) {
      if (p) p->SetBalance(false);
    }
    return;
  }
  // With the default angles a sign of -1 gives -60, -20 and -60, while the other leg gets 60, 20
  // and 60, so the legs swing apart.
  if (thigh) thigh->SetBalanceParams(sign * upLegAngle, stepForce);
  if (calf) calf->SetBalanceParams(sign * lowLegAngle, stepForce);
  if (foot) foot->SetBalanceParams(sign * footAngle, stepForce);
}

void Ragdoll2D::LeftContact() {
  StepLeg(true, -1);
  StepLeg(false, 1);
  if (torso) torso->SetBalanceParams(isFlipped ? torsoAngle : -torsoAngle, kLeftContactTorsoRate);
}

void Ragdoll2D::RightContact() {
  StepLeg(true, 1);
  StepLeg(false, -1);
  // With the defaults the torso leans 1.5 × 20 = 30 here against 20 in LeftContact, negative when
  // facing right.
  float lean = kRightContactLean * torsoAngle;
  if (torso) torso->SetBalanceParams(isFlipped ? lean : -lean, stepForce);
}

// The torso is included because both contacts tilt it. The arms are left out, since walking sets
// no targets for them.
void Ragdoll2D::ResetStep() {
  for (DestructibleBodyPart* p : std::initializer_list<DestructibleBodyPart*>{
           leftLeg.Get(), leftCalf.Get(), leftFoot.Get(), rightLeg.Get(), rightCalf.Get(), rightFoot.Get(), torso.Get()}) {
    if (p) p->ResetBalance();
  }
}

// ---- Turning round.

void Ragdoll2D::Flip() {
  // The event is raised before the turn, so a listener that reads isFlipped still sees the old
  // side.
  if (isDead) return;
  OnFlip.Raise();
  TurnAround();
}

void Ragdoll2D::TurnAround() {
  // Chosen from the old side: facing right, x becomes -1 and isFlipped then turns true. Toggling
  // first would give the parts the scale of the side they just left.
  float x = isFlipped ? 1.0f : -1.0f;
  isFlipped = !isFlipped;
  FlipHorizontal({x, 1, 1});
}

void Ragdoll2D::FlipHorizontal(engine::Vec3 scale) {
  for (auto& bp : bodyParts) {
    // What hangs below a torn leg joint keeps the side it had.
    if (!bp || IsBelowMissingLegJoint(bp.Get())) continue;
    // The scale is replaced, not multiplied, so any other size on a part's own transform is lost
    // at the first turn. It is set first so that UpdateJointConnection finds the part already
    // mirrored.
    bp->transform().SetLocalScale(scale);
    bp->UpdateJointConnection();
  }
  FlipJoints();
}

// Must run once per turn, neither more nor less, so that the limits stay on the side the parts
// face.
void Ragdoll2D::FlipJoints() {
  for (auto& j : hingeJoints) {
    if (IsPresent(j)) j->MirrorLimits();
  }
}

// ---- Jumping: a dip of the hips, a recoil, and a push on the torso.

void Ragdoll2D::Jump() {
  if (isDead || !IsOnGround()) return;
  float now = time().time;
  if (now - lastJumpTime < jumpCoolDownTime) return;
  // With the default times the hips dip at once, recoil as the torso is pushed at 0.1 s, and have
  // their motors off at 0.2 s. A body that is down spends the call on getting up instead, and that
  // starts the cooldown too.
  if (isBalanced) {
    LeftHipDip();
    RightHipDip();
    Invoke("BumpTorso", dipTime);
    if (stepCoroutine) StopWalking();
  } else {
    HandleBalance();
  }
  lastJumpTime = now;
}

void Ragdoll2D::SetJointMotorSpeed(const JointRef& j, float speed) {
  if (!IsPresent(j)) return;
  engine::JointMotor2D motor;
  motor.motorSpeed = speed;
  // SetMotor replaces the whole setting, so the joint's own torque limit is copied over; otherwise
  // the new motor's default would take its place.
  motor.maxMotorTorque = j->motor().maxMotorTorque;
  if (!j->useMotor()) j->SetUseMotor(true);
  j->SetMotor(motor);
}

void Ragdoll2D::LeftHipDip() {
  if (!IsPresent(leftHipJoint)) return;
  SetJointMotorSpeed(leftHipJoint, dipForce);
  Invoke("LeftHipRecoil", dipTime);
}

void Ragdoll2D::RightHipDip() {
  if (!IsPresent(rightHipJoint)) return;
  SetJointMotorSpeed(rightHipJoint, dipForce);
  Invoke("RightHipRecoil", dipTime);
}

// The hip may have torn during the dip. SetJointMotorSpeed then does nothing, and so does the
// stage after it.
void Ragdoll2D::LeftHipRecoil() {
  SetJointMotorSpeed(leftHipJoint, recoilForce);
  Invoke("DisableLeftHipMotor", recoilTime);
}

void Ragdoll2D::RightHipRecoil() {
  SetJointMotorSpeed(rightHipJoint, recoilForce);
  Invoke("DisableRihtHipMotor", recoilTime);
}

// Ends the chain; left on, the motor would keep driving the thigh at recoilForce.
void Ragdoll2D::DisableLeftHipMotor() {
  if (IsPresent(leftHipJoint)) leftHipJoint->SetUseMotor(false);
}

void Ragdoll2D::DisableRihtHipMotor() {
  if (IsPresent(rightHipJoint)) rightHipJoint->SetUseMotor(false);
}

// The factors multiply. A torn left knee costs calf and foot, 0.55 × 0.85 = 0.4675, which cuts a
// push of 300 to about 140. A torn hip costs all three, about 0.14, and two torn hips leave about
// 0.02.
float Ragdoll2D::JumpFactor() const {
  auto active = [](const auto& part) { return part && part->IsActive(); };
  float f = 1;
  auto leg = [&](const engine::Handle<Leg>& thigh, const engine::Handle<Calf>& calf, const engine::Handle<Foot>& foot,
                 const JointRef& hip, const JointRef& knee) {
    bool hipOk = IsPresent(hip), kneeOk = IsPresent(knee);
    if (!(active(thigh) && hipOk)) f *= 0.3f;
    if (!(active(calf) && hipOk && kneeOk)) f *= 0.55f;
    if (!(active(foot) && hipOk && kneeOk)) f *= 0.85f;
  };
  leg(leftLeg, leftCalf, leftFoot, leftHipJoint, leftKneeJoint);
  leg(rightLeg, rightCalf, rightFoot, rightHipJoint, rightKneeJoint);
  return f;
}

void Ragdoll2D::BumpTorso() {
  Torso* t = torso.Get();
  // The torso can be lost between Jump and this delayed call.
  engine::Rigidbody2D* body = t ? t->GetRb() : nullptr;
  if (!body) return;
  engine::Vec3 up = t->transform().up() * (torsoForce * JumpFactor());
  if (isFlipped) up.x = -up.x;
  body->AddForce({up.x, up.y}, engine::ForceMode2D::Impulse);
}

// ---- Punching with the right arm.

void Ragdoll2D::Fist() {
  if (!IsPresent(rightArmJoint)) return;
  float angle = isFlipped ? -kPunchAngle : kPunchAngle;
  if (rightArm) rightArm->SetBalanceParams(angle, kPunchRate);
  if (rightForearm) rightForearm->SetBalanceParams(angle, kPunchRate);
  Invoke("ResetArm", kPunchTime);
}

// Asks for no joint, so an arm torn off in the middle of a punch drops its punch target as well.
void Ragdoll2D::ResetArm() {
  if (rightArm) rightArm->ResetBalance();
  if (rightForearm) rightForearm->ResetBalance();
}

}  // namespace game
