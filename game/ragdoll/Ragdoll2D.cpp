// Assembly, upkeep, coins, death and deletion. The answers to torn joints and lost parts are
// in Ragdoll2DReactions.cpp, walking, jumping and turning in Ragdoll2DMotion.cpp, riding in
// Ragdoll2DRiding.cpp.
#include "game/ragdoll/Ragdoll2D.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/input/DraggableRigidBody.h"
#include "game/input/RigidBodyPicker.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Balance.h"

namespace game {

// Builds the ragdoll out of the components found under its object, then holds their settings to
// the ragdoll's own fields every frame. Assemble runs once from Awake: it fills the lists the
// other methods walk and subscribes to the events of the parts and drag components, and OnDestroy
// takes those subscriptions back. Dragging and balance are driven by flags: other code sets
// isPickable or isBalanced, and Update compares each with its was-copy and passes on a change.
// List entries are handles that may have gone empty since assembly, so each loop over them tests
// an entry before using it.
REGISTER_COMPONENT(Ragdoll2D)

Ragdoll2D::Ragdoll2D() {
  // Invoke finds the delayed stages of a jump or punch by these strings, so they must match the
  // ones in the motion code letter for letter, "DisableRihtHipMotor" included.
  RegisterInvokable("LeftHipRecoil", [this] { LeftHipRecoil(); });
  RegisterInvokable("RightHipRecoil", [this] { RightHipRecoil(); });
  RegisterInvokable("DisableLeftHipMotor", [this] { DisableLeftHipMotor(); });
  RegisterInvokable("DisableRihtHipMotor", [this] { DisableRihtHipMotor(); });
  RegisterInvokable("BumpTorso", [this] { BumpTorso(); });
  RegisterInvokable("ResetArm", [this] { ResetArm(); });
}

void Ragdoll2D::DeclareFields(engine::Fields<Ragdoll2D>& f) {
  // Run-time state such as isDead, isPickedUp, currentDockable and lastJumpTime is not listed here
  // and starts from the defaults in the header.
  f.Add("dipTime", &Ragdoll2D::dipTime)
      .Add("recoilTime", &Ragdoll2D::recoilTime)
      .Add("jumpCoolDownTime", &Ragdoll2D::jumpCoolDownTime)
      .Add("dipForce", &Ragdoll2D::dipForce)
      .Add("recoilForce", &Ragdoll2D::recoilForce)
      .Add("torsoForce", &Ragdoll2D::torsoForce)
      .Add("stepTime", &Ragdoll2D::stepTime)
      .Add("upLegAngle", &Ragdoll2D::upLegAngle)
      .Add("lowLegAngle", &Ragdoll2D::lowLegAngle)
      .Add("footAngle", &Ragdoll2D::footAngle)
      .Add("torsoAngle", &Ragdoll2D::torsoAngle)
      .Add("stepForce", &Ragdoll2D::stepForce)
      .Add("jointBreakPoints", &Ragdoll2D::jointBreakPoints)
      .Add("demagingMask", &Ragdoll2D::demagingMask)
      .Add("isBalanced", &Ragdoll2D::isBalanced)
      .Add("isPickable", &Ragdoll2D::isPickable)
      .Add("isFlipped", &Ragdoll2D::isFlipped)
      .Add("pickerPf", &Ragdoll2D::pickerPf)
      .Add("neck", &Ragdoll2D::neck)
      .Add("neckBreakingForce", &Ragdoll2D::neckBreakingForce)
      .Add("head", &Ragdoll2D::head)
      .Add("torso", &Ragdoll2D::torso)
      .Add("leftArm", &Ragdoll2D::leftArm)
      .Add("rightArm", &Ragdoll2D::rightArm)
      .Add("leftArmJoint", &Ragdoll2D::leftArmJoint)
      .Add("rightArmJoint", &Ragdoll2D::rightArmJoint)
      .Add("armBreakingForce", &Ragdoll2D::armBreakingForce)
      .Add("leftForearm", &Ragdoll2D::leftForearm)
      .Add("rightForearm", &Ragdoll2D::rightForearm)
      .Add("leftElbowJoint", &Ragdoll2D::leftElbowJoint)
      .Add("rightElbowJoint", &Ragdoll2D::rightElbowJoint)
      .Add("elbowBreakingForce", &Ragdoll2D::elbowBreakingForce)
      .Add("leftPalm", &Ragdoll2D::leftPalm)
      .Add("rightPalm", &Ragdoll2D::rightPalm)
      .Add("leftWristJoint", &Ragdoll2D::leftWristJoint)
      .Add("rightWristJoint", &Ragdoll2D::rightWristJoint)
      .Add("wristBreakingForce", &Ragdoll2D::wristBreakingForce)
      .Add("leftLeg", &Ragdoll2D::leftLeg)
      .Add("rightLeg", &Ragdoll2D::rightLeg)
      .Add("leftHipJoint", &Ragdoll2D::leftHipJoint)
      .Add("rightHipJoint", &Ragdoll2D::rightHipJoint)
      .Add("legBreakingForce", &Ragdoll2D::legBreakingForce)
      .Add("leftCalf", &Ragdoll2D::leftCalf)
      .Add("rightCalf", &Ragdoll2D::rightCalf)
      .Add("leftKneeJoint", &Ragdoll2D::leftKneeJoint)
      .Add("rightKneeJoint", &Ragdoll2D::rightKneeJoint)
      .Add("kneeBreakingForce", &Ragdoll2D::kneeBreakingForce)
      .Add("leftFoot", &Ragdoll2D::leftFoot)
      .Add("rightFoot", &Ragdoll2D::rightFoot)
      .Add("leftAncleJoint", &Ragdoll2D::leftAncleJoint)
      .Add("rightAncleJoint", &Ragdoll2D::rightAncleJoint)
      .Add("ancleBreakingForce", &Ragdoll2D::ancleBreakingForce)
      .Add("hitSounds", &Ragdoll2D::hitSounds)
      .Add("tornSounds", &Ragdoll2D::tornSounds)
      .Add("explodeSounds", &Ragdoll2D::explodeSounds)
      .Add("deployClip", &Ragdoll2D::deployClip)
      .Add("dieSound", &Ragdoll2D::dieSound)
      .Add("bloodBurstPf", &Ragdoll2D::bloodBurstPf)
      .Add("bloodBurstContinuousPf", &Ragdoll2D::bloodBurstContinuousPf)
      .Add("bloodStreamPf", &Ragdoll2D::bloodStreamPf)
      .Add("itemSo", &Ragdoll2D::itemSo);
}

// ---- Assembly.

void Ragdoll2D::Awake() { Assemble(); }

// The order matters in two places: the picker is created before the drag components are handed it,
// and the balance and drag lists are filled before anything switches them.
void Ragdoll2D::Assemble() {
  // Parts hidden at creation belong as fully as the shown ones: their hinges, balance and drag
  // are listed too, so showing one later needs nothing more.
  for (engine::HingeJoint2D* j : GetComponentsInChildren<engine::HingeJoint2D>(true)) hingeJoints.emplace_back(j);

  // A joint field may be left unset in a template, so an empty one is passed over.
  auto setForce = [](const JointRef& j, float force) {
    if (j) j->SetBreakForce(force);
  };
  setForce(neck, neckBreakingForce);
  setForce(leftArmJoint, armBreakingForce);
  setForce(rightArmJoint, armBreakingForce);
  setForce(leftHipJoint, legBreakingForce);
  setForce(rightHipJoint, legBreakingForce);
  setForce(leftKneeJoint, kneeBreakingForce);
  setForce(rightKneeJoint, kneeBreakingForce);
  setForce(leftAncleJoint, ancleBreakingForce);
  setForce(rightAncleJoint, ancleBreakingForce);
  setForce(leftWristJoint, wristBreakingForce);
  setForce(rightWristJoint, wristBreakingForce);

  // The picker becomes a child of this object. If the template yields no object, or one without a
  // RigidBodyPicker, the handle stays empty and SetPicker below receives null.
  if (engine::GameObject* p = pickerPf.Instantiate(&transform())) picker = p->GetComponent<RigidBodyPicker>();

  for (DestructibleBodyPart* bp : GetComponentsInChildren<DestructibleBodyPart>(true)) {
    bodyParts.emplace_back(bp);
    // The lambdas capture a raw `this`, so they must not outlive the ragdoll. The second argument
    // is the key under which OnDestroy removes them again with RemoveAll.
    bp->OnJointDisconnect.Add([this](engine::Joint2D* j) { Bp_OnJointDisconnect(j); }, this);
    bp->OnExplode.Add([this](DestructibleBodyPart* p) { Bp_OnExplode(p); }, this);
    bp->OnConsumed.Add([this](DestructibleBodyPart* p) { Bp_OnConsumed(p); }, this);
    bp->OnDemageTaken.Add([this](float s, int v, engine::Vec3 o) { Bp_OnDemageTaked(s, v, o); }, this);
    bp->SetRagdoll(this);
  }

  // The loop below puts every controller into the state of the flag, so recording the flag here
  // lets SyncBalance do nothing until it changes.
  wasBalanced = isBalanced;
  for (Balance* b : GetComponentsInChildren<Balance>(true)) {
    balances.emplace_back(b);
    b->SetEnabled(isBalanced);
  }

  for (DraggableRigidBody* d : GetComponentsInChildren<DraggableRigidBody>(true)) {
    dragables.emplace_back(d);
    d->SetPicker(picker.Get());
    d->OnPickedUp.Add([this] { Dp_OnPickedUp(); }, this);
    d->OnDropped.Add([this] { Dp_OnDropped(); }, this);
  }
  // The same pairing as for balance: the state is applied once here and recorded, and Update then
  // acts on changes only.
  wasPickable = isPickable;
  SetDragablesEnabled(isPickable);

  std::vector<engine::Collider2D*> colliders = GetComponentsInChildren<engine::Collider2D>(true);
  engine::Physics2D& physics = engine::Physics2D::Of(scene());
  // Starting b after a visits each pair once: 14 colliders make 14 × 13 / 2 = 91 calls.
  // Neighbouring parts overlap at their hinges, and without this their contacts would push them
  // apart and strain the joints.
  for (size_t a = 0; a < colliders.size(); ++a) {
    for (size_t b = a + 1; b < colliders.size(); ++b) physics.IgnoreCollision(*colliders[a], *colliders[b]);
  }

  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollOneShot(deployClip, 1);
}

// A part can be destroyed while its handle stays in the list, hence the test on each entry.
void Ragdoll2D::SetDragablesEnabled(bool on) {
  for (auto& d : dragables) {
    if (d) d->SetEnabled(on);
  }
}

// ---- Every frame.

void Ragdoll2D::Update() {
  // A living body lifted until none of its parts touches anything goes limp. This stands before
  // SyncBalance so that the controllers go off in the same frame. Being put down does not set the
  // flag again; a Jump with some part in contact does, through HandleBalance.
  if (!isDead && isBalanced && isPickedUp && !IsOnGround()) isBalanced = false;
  UpdateRidingAnchors();
  // Acting on a change only leaves alone a drag component that was switched singly, until
  // isPickable next changes.
  if (isPickable != wasPickable) {
    SetDragablesEnabled(isPickable);
    wasPickable = isPickable;
  }
  SyncBalance();
  UpdateJointBreakingForces();
}

// Writes only when the values differ, so a force changed during play, say kneeBreakingForce from
// 3000 to 4000, reaches both knees in the next Update, and an unchanged one costs a comparison.
// Torn joints are left alone.
void Ragdoll2D::UpdateJointBreakingForce(const JointRef& joint, float breakingForce) {
  if (IsPresent(joint) && joint->breakForce() != breakingForce) joint->SetBreakForce(breakingForce);
}

void Ragdoll2D::UpdateJointBreakingForces() {
  UpdateJointBreakingForce(neck, neckBreakingForce);
  UpdateJointBreakingForce(leftArmJoint, armBreakingForce);
  UpdateJointBreakingForce(rightArmJoint, armBreakingForce);
  UpdateJointBreakingForce(leftElbowJoint, elbowBreakingForce);
  UpdateJointBreakingForce(rightElbowJoint, elbowBreakingForce);
  UpdateJointBreakingForce(leftWristJoint, wristBreakingForce);
  UpdateJointBreakingForce(rightWristJoint, wristBreakingForce);
  UpdateJointBreakingForce(leftHipJoint, legBreakingForce);
  UpdateJointBreakingForce(rightHipJoint, legBreakingForce);
  UpdateJointBreakingForce(leftKneeJoint, kneeBreakingForce);
  UpdateJointBreakingForce(rightKneeJoint, kneeBreakingForce);
  UpdateJointBreakingForce(leftAncleJoint, ancleBreakingForce);
  UpdateJointBreakingForce(rightAncleJoint, ancleBreakingForce);
}

// ---- Coins.

void Ragdoll2D::Bp_OnDemageTaked(float, int demagePointValue, engine::Vec3 origin) {
  // The damage scale plays no part in the score. There is no test of isDead either, so hits on a
  // dead body still earn their points.
  if (GameManager* game = GameManager::Instance()) game->IncreaseScoreByFromOrigin(demagePointValue, origin);
}

// ---- Faces.

engine::Transform* Ragdoll2D::GetTransform() {
  // Once the torso is gone the root's transform stands in for it, so callers never get null.
  Torso* t = torso.Get();
  return t ? &t->transform() : &transform();
}

ISpawnable* Ragdoll2D::GetParentSpawnable() {
  // A cast across from one interface to another: a vehicle that is not spawnable itself gives
  // null, the same answer as riding nothing.
  IDockable* vehicle = currentDockable.Get();
  return vehicle ? dynamic_cast<ISpawnable*>(vehicle) : nullptr;
}

// ---- Death, dismounting and deletion.

void Ragdoll2D::Die() {
  // Dying once: a later neck break of a dead body neither sounds nor unbinds again.
  if (isDead) return;
  // Set before the calls below, so that any of them leading back here stops at the guard. From now
  // on Walk, Jump and Flip return at once.
  isDead = true;
  if (currentDockable) Undock();
  if (stepCoroutine) StopWalking();
  // The controllers themselves go off at the next SyncBalance, and the body then hangs on its
  // hinges alone.
  isBalanced = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollOneShot(dieSound, 1);
  // Only the controls bound to this ragdoll go; another selected character keeps its own.
  SpawnManager* spawn = SpawnManager::Instance();
  // The selection may be a vehicle or another item, so it is matched by game object and not by
  // interface pointer.
  ISpawnable* selected = spawn ? spawn->GetCurrentSelection() : nullptr;
  if (selected && selected->GetGameObject() == &gameObject()) spawn->UnbindControls();
}

// Runs after every torn joint and every exploded or swallowed part. One leg whole from hip to
// ankle is enough to stay aboard.
void Ragdoll2D::HandleDockable() {
  if (currentDockable && BothLegsDisconnected()) Undock();
}

// A single gap cuts off a leg: a torn left ankle and a torn right hip give true, while a left leg
// torn at all three joints beside a whole right one gives false.
bool Ragdoll2D::BothLegsDisconnected() const {
  bool left = !IsPresent(leftHipJoint) || !IsPresent(leftKneeJoint) || !IsPresent(leftAncleJoint);
  bool right = !IsPresent(rightHipJoint) || !IsPresent(rightKneeJoint) || !IsPresent(rightAncleJoint);
  return left && right;
}

// The vehicle and the spawn manager are told while this object still exists. OnDestroy calls
// LeaveDockable once more, so that method must accept having nothing to leave.
void Ragdoll2D::Delete() {
  LeaveDockable();
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  engine::Destroy(&gameObject());
}

void Ragdoll2D::OnDestroy() {
  // Destroyed while riding without being deleted (the spawned items cleared, the level gone).
  LeaveDockable();
  // Parts and drag components that are still alive would otherwise keep handlers pointing at a
  // destroyed ragdoll. Empty handles have nothing left to unsubscribe from.
  for (auto& d : dragables) {
    if (d) {
      d->OnPickedUp.RemoveAll(this);
      d->OnDropped.RemoveAll(this);
    }
  }
  for (auto& bp : bodyParts) {
    if (!bp) continue;
    bp->OnJointDisconnect.RemoveAll(this);
    bp->OnExplode.RemoveAll(this);
    bp->OnConsumed.RemoveAll(this);
    bp->OnDemageTaken.RemoveAll(this);
  }
}

}  // namespace game
