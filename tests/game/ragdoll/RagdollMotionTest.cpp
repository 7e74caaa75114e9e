// The Balance controller and the ragdoll's steps, jump, punch and turn, driven by the scene
// clock; gravity is off so the body stays where the targets can be read.
#include <gtest/gtest.h>

#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::Balance;
using game::Ragdoll2D;

TEST(BalanceTurn, TakesTheShortWayRound) {
  struct Case {
    float from, to, turn;
  };
  // The raw difference is brought into the half-open range above -180 and up to 180: 10 to 350 is
  // 340, less 360 gives -20. Whole turns drop out, so 725 counts as 5 and the way to 0 is -5. An
  // exact half turn comes out as +180 from either side.
  const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {725, 0, -5}, {0, 180, 180}, {0, -180, 180}, {90, 90, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Balance::ShortestTurn(c.from, c.to), c.turn) << c.from << " " << c.to;
}

// Contacts are set by hand here, since there is no floor, and most targets are read straight after
// the call that sets them.
class RagdollMotion : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    physics->SetGravity({0, 0});
    r = Spawn();
    ASSERT_NE(r, nullptr);
    Frames(1);  // the controllers start
  }
  static float Target(const engine::Handle<game::Balance>& b) { return b->currentTargetRotation; }
  template <class T>
  static float TargetOf(const engine::Handle<T>& part) {
    return part->balance->currentTargetRotation;
  }
  template <class T>
  static float RateOf(const engine::Handle<T>& part) {
    return part->balance->currentForce;
  }
  // Clears each part before setting the left foot, so that one foot alone is what counts as
  // standing.
  void Ground() {
    for (auto& bp : r->bodyParts) bp->isInContact = false;
    r->leftFoot->isInContact = true;
  }
  Ragdoll2D* r = nullptr;
};

TEST_F(RagdollMotion, BalanceTurnsItsBodyAFractionOfTheWayEachFrame) {
  game::DestructibleBodyPart* head = r->head.Get();
  Balance* b = head->balance.Get();
  // Loose the head from the body so only the controller turns it.
  engine::Destroy(r->neck.Get());
  Frames(1);
  physics->Flush();
  // Spin left over from the neck joint would add to the turn being measured.
  head->GetRb()->SetAngularVelocity(0);
  // At a rate of 15 and a step of 0.02 s the body covers 15 * 0.02 = 0.3 of the remaining angle,
  // so a head at 0 would turn 12 degrees towards 40.
  b->SetBalanceParams(40, 15);  // 15 per second at 1/50 s steps and 1/60 s frames
  float before = head->GetRb()->rotation();
  // The frame's request is carried out by the next frame's physics step.
  loop.RunFrames(2, 0.02f);
  EXPECT_NEAR(head->GetRb()->rotation(), before + Balance::ShortestTurn(before, 40) * 0.3f, 0.3f);
  // Switching the controller off does not recall a request already made. One frame lets it through
  // before the angle is read, or that last turn would look like drift.
  b->SetEnabled(false);
  loop.RunFrames(1, 0.02f);  // the last request still goes through
  float held = head->GetRb()->rotation();
  loop.RunFrames(3, 0.02f);
  EXPECT_NEAR(head->GetRb()->rotation(), held, 0.01f);
  EXPECT_FLOAT_EQ(b->currentTargetRotation, 40);
}

// The change of legs falls between 0.55 and 0.65 s after a step. Walk takes its first step inside
// the call, so the targets can be checked before a frame has run.
TEST_F(RagdollMotion, WalkingStepsAlternateTheLegsEveryStepTime) {
  r->Walk({1, 0});
  EXPECT_FALSE(r->isFlipped);
  // Left-contact step at once.
  EXPECT_EQ(TargetOf(r->leftLeg), -60);
  EXPECT_EQ(TargetOf(r->leftCalf), -20);
  EXPECT_EQ(TargetOf(r->leftFoot), -60);
  EXPECT_EQ(TargetOf(r->rightLeg), 60);
  EXPECT_EQ(TargetOf(r->rightCalf), 20);
  EXPECT_EQ(TargetOf(r->rightFoot), 60);
  EXPECT_EQ(TargetOf(r->torso), -20);
  EXPECT_EQ(RateOf(r->torso), 100);
  EXPECT_EQ(RateOf(r->leftLeg), 100);
  Seconds(0.55f);
  EXPECT_EQ(TargetOf(r->leftLeg), -60);
  Seconds(0.1f);
  EXPECT_EQ(TargetOf(r->leftLeg), 60);
  EXPECT_EQ(TargetOf(r->rightFoot), -60);
  EXPECT_EQ(TargetOf(r->torso), -30);
  // Pressing again restarts, going on with the other leg; the steps still alternate, as
  // they would not with two sequences stepping the same ragdoll.
  r->Walk({0.5f, 0});
  EXPECT_EQ(TargetOf(r->leftLeg), -60);
  Seconds(0.65f);
  EXPECT_EQ(TargetOf(r->leftLeg), 60);
  Seconds(0.6f);
  EXPECT_EQ(TargetOf(r->leftLeg), -60);
  // A zero direction ends the walk and puts the targets back to each part's own targetRotation.
  // The second that follows is longer than a step, so a sequence still running would show.
  r->Walk({0, 0});
  EXPECT_EQ(TargetOf(r->leftLeg), r->leftLeg->balance->targetRotation);
  EXPECT_EQ(TargetOf(r->torso), r->torso->balance->targetRotation);
  float armTarget = TargetOf(r->rightArm);
  Seconds(1);
  EXPECT_EQ(TargetOf(r->leftLeg), r->leftLeg->balance->targetRotation);
  EXPECT_EQ(TargetOf(r->rightArm), armTarget);
  r->Walk({0, 0});  // a second stop changes nothing
  EXPECT_EQ(TargetOf(r->leftLeg), r->leftLeg->balance->targetRotation);
}

TEST_F(RagdollMotion, WalkingTheOtherWayTurnsRoundOnceAndMirrorsTheJoints) {
  int flips = 0;
  r->OnFlip.Add([&] { ++flips; });
  // Copied before the turn, because mirroring swaps and negates the two ends: limits of -10 to 90
  // would become -90 to 10.
  auto limits = r->leftKneeJoint->limits();
  r->Walk({1, 0});
  r->Walk({-1, 0});
  EXPECT_EQ(flips, 1);
  EXPECT_TRUE(r->isFlipped);
  for (auto& bp : r->bodyParts) EXPECT_EQ(bp->transform().localScale(), engine::Vec3(-1, 1, 1));
  EXPECT_EQ(r->leftKneeJoint->limits().min, -limits.max);
  EXPECT_EQ(r->leftKneeJoint->limits().max, -limits.min);
  // The next leg, and the torso leaning the way it now faces.
  EXPECT_EQ(TargetOf(r->leftLeg), 60);
  EXPECT_EQ(TargetOf(r->torso), 30);
  // Already facing left, so walking left again must not raise OnFlip a second time.
  r->Walk({-1, 0});
  EXPECT_EQ(flips, 1);
}

// Mirroring stops at a joint that is gone: the right thigh and foot keep their scale of 1, while
// the arm, still attached, turns.
TEST_F(RagdollMotion, TurningWithATornHipLeavesThatLegAlone) {
  physics->Flush();
  physics->BreakJoint(*r->rightHipJoint.Get());
  auto hipLimits = r->leftHipJoint->limits();
  r->Flip();
  EXPECT_EQ(r->rightLeg->transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(r->rightFoot->transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(r->rightArm->transform().localScale(), engine::Vec3(-1, 1, 1));
  EXPECT_EQ(r->leftHipJoint->limits().min, -hipLimits.max);
  // Its controllers stay off through the steps.
  r->Walk({-1, 0});
  EXPECT_FALSE(r->rightLeg->balance->enabled());
  EXPECT_FALSE(r->rightFoot->balance->enabled());
}

// The hip motors run at -500 for the dip, at 3000 by 0.11 s and are off by 0.21 s.
TEST_F(RagdollMotion, AJumpDipsRecoilsAndStopsTheHipMotors) {
  Ground();
  r->Walk({1, 0});
  // Set by hand so that the recorded jump time of 3 can be told from the initial 0.
  scene.time.time = 3;
  r->Jump();
  EXPECT_TRUE(r->leftHipJoint->useMotor());
  EXPECT_EQ(r->leftHipJoint->motor().motorSpeed, -500);
  EXPECT_EQ(r->rightHipJoint->motor().motorSpeed, -500);
  EXPECT_EQ(TargetOf(r->leftLeg), r->leftLeg->balance->targetRotation);  // the walk ended
  EXPECT_FLOAT_EQ(r->lastJumpTime, 3);
  // Read during the dip, to show that the recoil changes the speed and leaves the torque limit as
  // it was.
  float torque = r->leftHipJoint->motor().maxMotorTorque;
  Seconds(0.11f);
  EXPECT_EQ(r->leftHipJoint->motor().motorSpeed, 3000);
  EXPECT_EQ(r->leftHipJoint->motor().maxMotorTorque, torque);
  Seconds(0.1f);
  EXPECT_FALSE(r->leftHipJoint->useMotor());
  EXPECT_FALSE(r->rightHipJoint->useMotor());
}

// lastJumpTime tells whether a jump was accepted: it stays 0 in the air, becomes 3 on the ground,
// and keeps that value when Jump is called 0.05 s later or on a dead doll.
TEST_F(RagdollMotion, JumpsWaitForTheGroundAndTheCooldown) {
  for (auto& bp : r->bodyParts) bp->isInContact = false;
  scene.time.time = 3;
  r->Jump();
  EXPECT_EQ(r->lastJumpTime, 0);
  Ground();
  r->Jump();
  scene.time.time = 3.05f;
  r->Jump();
  EXPECT_FLOAT_EQ(r->lastJumpTime, 3);
  r->isDead = true;
  scene.time.time = 4;
  r->Jump();
  EXPECT_FLOAT_EQ(r->lastJumpTime, 3);
}

TEST_F(RagdollMotion, TheTorsoBumpShrinksWithWhatIsLeftOfTheLegs) {
  EXPECT_FLOAT_EQ(r->JumpFactor(), 1);
  r->rightFoot->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_NEAR(r->JumpFactor() * 300, 255, 1e-3);  // of the bump of 300
  physics->Flush();
  physics->BreakJoint(*r->leftHipJoint.Get());
  // The 0.85 of the lost right foot is multiplied by 0.3 * 0.55 * 0.85 for the left leg, calf and
  // foot, all cut off by the torn hip. That makes about 0.119 of a full bump.
  EXPECT_NEAR(r->JumpFactor(), 0.85f * 0.3f * 0.55f * 0.85f, 1e-5);
  r->rightLeg->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_NEAR(r->JumpFactor() * 300, 300 * 0.0196730625f, 1e-3);
}

TEST_F(RagdollMotion, ABumpPushesTheTorsoAlongItsUp) {
  Ground();
  scene.time.time = 3;
  physics->Flush();
  engine::Rigidbody2D* torso = r->torso->GetRb();
  // Alone, so the impulse shows whole in its speed.
  for (auto* j : {&r->neck, &r->leftArmJoint, &r->rightArmJoint, &r->leftHipJoint, &r->rightHipJoint}) {
    engine::Destroy(j->Get());
  }
  Frames(1);
  torso->SetVelocity({0, 0});
  r->SendMessage("BumpTorso");
  // An impulse changes speed by impulse / mass. JumpFactor is read again here rather than taken as
  // 1, so the expected value allows for the hip joints destroyed above.
  EXPECT_NEAR(torso->velocity().y, r->torsoForce * r->JumpFactor() / torso->mass(), 1e-3);
}

TEST_F(RagdollMotion, JumpingWhileLimpGetsUpWithoutABump) {
  Ground();
  r->isPickedUp = true;
  // Undoes the contact that Ground just set. Picked up and touching nothing, the doll goes limp in
  // the next frame.
  r->leftFoot->isInContact = false;
  Frames(1);
  EXPECT_FALSE(r->isBalanced);  // lifted off everything
  Frames(1);
  EXPECT_FALSE(r->torso->balance->enabled());
  Ground();
  scene.time.time = 10;
  // For a limp doll Jump only restores the balance: no motor starts and no bump is scheduled, yet
  // the jump time is recorded. The controllers come back on in the following frame, not inside the
  // call.
  r->Jump();
  EXPECT_TRUE(r->isBalanced);
  EXPECT_FALSE(r->leftHipJoint->useMotor());
  EXPECT_FLOAT_EQ(r->lastJumpTime, 10);
  EXPECT_FALSE(r->IsInvoking("BumpTorso"));
  Frames(1);
  EXPECT_TRUE(r->torso->balance->enabled());
}

TEST_F(RagdollMotion, GettingUpLeavesThePartsBelowATornJointLoose) {
  physics->Flush();
  physics->BreakJoint(*r->rightKneeJoint.Get());
  // One limp frame comes first, so that the enabled controllers checked below are the result of
  // getting up.
  r->isBalanced = false;
  Frames(1);
  Ground();
  scene.time.time = 10;
  r->Jump();
  Frames(1);
  EXPECT_TRUE(r->rightLeg->balance->enabled());
  EXPECT_FALSE(r->rightCalf->balance->enabled());
  EXPECT_FALSE(r->rightFoot->balance->enabled());
  EXPECT_TRUE(r->leftFoot->balance->enabled());
}

TEST_F(RagdollMotion, APunchSwingsTheRightArmAndComesBack) {
  r->Flip();
  r->Fist();
  EXPECT_EQ(TargetOf(r->rightArm), -110);
  EXPECT_EQ(TargetOf(r->rightForearm), -110);
  EXPECT_EQ(RateOf(r->rightArm), 500);
  // Kept to show that the punch and its return leave the other arm's target alone.
  float left = TargetOf(r->leftArm);
  Seconds(0.12f);
  EXPECT_EQ(TargetOf(r->rightArm), r->rightArm->balance->targetRotation);
  EXPECT_EQ(RateOf(r->rightForearm), r->rightForearm->balance->force);
  EXPECT_EQ(TargetOf(r->leftArm), left);
  // A dead body still sets the targets, though nothing turns it any more.
  r->isDead = true;
  r->Fist();
  EXPECT_EQ(TargetOf(r->rightArm), -110);
}

TEST_F(RagdollMotion, DeadBodiesNeitherWalkNorTurn) {
  r->head->TakeImpactDemage({}, {0, 1, 0}, 1000);
  ASSERT_TRUE(r->isDead);
  int flips = 0;
  r->OnFlip.Add([&] { ++flips; });
  r->Walk({-1, 0});
  EXPECT_EQ(flips, 0);
  // An empty stepCoroutine shows that the walk was refused outright, not merely that the turn was
  // skipped.
  EXPECT_FALSE(r->stepCoroutine);
}

}  // namespace
}  // namespace ragdolltest
