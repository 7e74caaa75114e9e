// The root of a ragdoll: fourteen body parts on thirteen breakable hinges. It puts the body
// together when created, keeps the joints' break forces, answers torn joints and lost parts
// (wounds, balance, death, coins), and moves the body by the targets of its parts' Balance
// controllers, the hip motors and pushes on the torso.
//
// The joint fields are the ragdoll's record of which joints remain: a field is cleared when
// its tear is handled, and a field that is none or whose joint is gone means torn.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/content/RecordRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/core/ContentRecords.h"
#include "game/ragdoll/BodyPartKinds.h"
#include "game/ragdoll/IControllable.h"
#include "game/ragdoll/IDockable.h"
#include "game/ragdoll/ISpawnable.h"
#include "game/ragdoll/TwoJointLimb.h"

namespace game {

class Balance;
class DraggableRigidBody;
class RigidBodyPicker;

class Ragdoll2D : public engine::Component, public ISpawnable, public IControllable {
 public:
  using Clips = std::vector<engine::AudioClipPtr>;
  using JointRef = engine::Handle<engine::HingeJoint2D>;

  Ragdoll2D();

  engine::Event<> OnFlip;

  // Motion.
  float dipTime = 0.1f;
  float recoilTime = 0.1f;
  float jumpCoolDownTime = 0.1f;
  float dipForce = -500;     // hip motor speed, degrees per second
  float recoilForce = 3000;  // hip motor speed, degrees per second
  float torsoForce = 300;
  float stepTime = 0.6f;
  float upLegAngle = 60, lowLegAngle = 20, footAngle = 60;
  float torsoAngle = 20;
  float stepForce = 100;

  int jointBreakPoints = 5;
  engine::LayerMask demagingMask;
  bool isBalanced = true;
  bool isPickable = true;
  bool isFlipped = false;  // facing left
  engine::TemplateRef pickerPf;

  // The skeleton: each joint ties its part to the part above it.
  JointRef neck;
  float neckBreakingForce = 2500;
  engine::Handle<Head> head;
  engine::Handle<Torso> torso;
  engine::Handle<Arm> leftArm, rightArm;
  JointRef leftArmJoint, rightArmJoint;
  float armBreakingForce = 1500;
  engine::Handle<Forearm> leftForearm, rightForearm;
  JointRef leftElbowJoint, rightElbowJoint;  // on the forearms
  float elbowBreakingForce = 2000;
  engine::Handle<Palm> leftPalm, rightPalm;
  JointRef leftWristJoint, rightWristJoint;
  float wristBreakingForce = 2000;
  engine::Handle<Leg> leftLeg, rightLeg;
  JointRef leftHipJoint, rightHipJoint;
  float legBreakingForce = 3000;
  engine::Handle<Calf> leftCalf, rightCalf;
  JointRef leftKneeJoint, rightKneeJoint;
  float kneeBreakingForce = 3000;
  engine::Handle<Foot> leftFoot, rightFoot;
  JointRef leftAncleJoint, rightAncleJoint;
  float ancleBreakingForce = 3000;

  Clips hitSounds, tornSounds, explodeSounds;
  engine::AudioClipPtr deployClip, dieSound;
  engine::TemplateRef bloodBurstPf, bloodBurstContinuousPf, bloodStreamPf;

  // Run time.
  bool isDead = false;
  bool isPickedUp = false;
  engine::Handle<RigidBodyPicker> picker;
  std::vector<engine::Handle<DestructibleBodyPart>> bodyParts;
  std::vector<engine::Handle<Balance>> balances;
  std::vector<engine::Handle<DraggableRigidBody>> dragables;
  std::vector<JointRef> hingeJoints;
  bool wasPickable = true;
  bool wasBalanced = true;
  engine::RecordRef<SpawnableItemSO> itemSo;
  engine::Handle<IDockable> currentDockable;
  engine::CoroutineHandle stepCoroutine;
  bool isRightLegStep = false;
  float lastJumpTime = 0;

  static void DeclareFields(engine::Fields<Ragdoll2D>& f);

  // ISpawnable.
  void SetItemSo(SpawnableItemSO* so) override { itemSo = engine::RecordRef<SpawnableItemSO>({}, so); }
  SpawnableItemSO* GetItemSo() override { return itemSo.Get(); }
  engine::GameObject* GetGameObject() override { return &gameObject(); }
  void Delete() override;
  ISpawnable* GetParentSpawnable() override;

  // IControllable.
  void Walk(engine::Vec2 dir) override;
  void Jump() override;
  void Fist() override;
  engine::Transform* GetTransform() override;
  bool IsDead() const override { return isDead; }

  void Flip();
  void FlipHorizontal(engine::Vec3 scale);
  void ResetStep();

  // Riding. Dock boards `docable` unless dead, riding already, or with both legs disconnected:
  // the feet (and the hands where the vehicle has grips) are joined to its body. Undock lets
  // go of everything and tells the vehicle.
  void Dock(IDockable* docable);
  void Undock();
  // The ridden vehicle turned: turn with it, without a turn event of our own.
  void Dockeble_OnFlip();
  // Per-hand and per-foot share of the remaining way the riding anchors glide each second.
  static constexpr float kHandAnchorRate = 5;
  static constexpr float kFootAnchorRate = 8;

  // Settings the body parts read.
  engine::LayerMask GetDemageLayerMask() const { return demagingMask; }
  const Clips& GetHitSounds() const { return hitSounds; }
  const Clips& GetTornSounds() const { return tornSounds; }
  const engine::TemplateRef& GetBloodBurstPf() const { return bloodBurstPf; }
  const engine::TemplateRef& GetBloodBurstContinuousPf() const { return bloodBurstContinuousPf; }
  const engine::TemplateRef& GetBloodStreamPf() const { return bloodStreamPf; }

  // A joint field is present: set, not broken and not destroyed.
  static bool IsPresent(const JointRef& j) { return j && !j->broken(); }
  // How much of the jump's push on the torso is left with the legs as they are: 1 with both
  // whole, less for each thigh, calf and foot lost or cut off at the hip or knee.
  float JumpFactor() const;

  // Handlers of the parts' and drag components' events.
  void Bp_OnJointDisconnect(engine::Joint2D* j);
  void Bp_OnExplode(DestructibleBodyPart* bp);
  void Bp_OnConsumed(DestructibleBodyPart* bp);
  void Bp_OnDemageTaked(float demageScale, int demagePointValue, engine::Vec3 origin);
  void Dp_OnPickedUp() { isPickedUp = true; }
  void Dp_OnDropped() { isPickedUp = false; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Assembly and per-frame upkeep.
  void Assemble();
  void SetDragablesEnabled(bool on);
  void SyncBalance();
  void UpdateJointBreakingForce(const JointRef& joint, float breakingForce);
  void UpdateJointBreakingForces();

  // Reactions.
  void Die();
  void HandleDockable();
  bool BothLegsDisconnected() const;
  void UpdateRidingAnchors();
  // Lets go of the vehicle's flip event and tells it it is free; the joints stay as they are.
  void LeaveDockable();
  void LeftAncleTorn();
  void RightAncleTorn();
  void LeftKneeTon();
  void RightKneeTon();
  void LeftPalmTorn();
  void RightPalmTorn();
  void LeftElbowTorn();
  void RightElbowTorn();
  bool ReactToTornJoint(engine::Joint2D* j);
  void ReactToExplodedPart(DestructibleBodyPart* bp);
  void ReactToConsumedPart(DestructibleBodyPart* bp);
  void PlayExplodeSound();

  // Motion.
  bool IsOnGround() const;
  void HandleBalance();
  // Whether the part hangs below a torn hip, knee or ankle of its side.
  bool IsBelowMissingLegJoint(const DestructibleBodyPart* part) const;
  engine::Coroutine StepSequence();
  void LeftContact();
  void RightContact();
  void StepLeg(bool left, float sign);
  void StopWalking();
  // Faces the other way: toggles isFlipped and mirrors every part.
  void TurnAround();
  void FlipJoints();
  void LeftHipDip();
  void RightHipDip();
  void LeftHipRecoil();
  void RightHipRecoil();
  void DisableLeftHipMotor();
  void DisableRihtHipMotor();
  void BumpTorso();
  void ResetArm();
  static void SetJointMotorSpeed(const JointRef& j, float speed);
};

}  // namespace game
