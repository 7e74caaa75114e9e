// The doll in the player's hand, in a real physics scene on a floor: what a press picks, which
// picker pulls it, and how it fares carried at a player's pace or flung.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/input/DraggableRigidBody.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::DraggableRigidBody;
using game::Ragdoll2D;

class RagdollHandling : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    AddFloor(200);
  }
  // What the input manager does with a press at a world point (there is no camera here, so
  // screen and world agree): every drag component hears it, in the order they were made.
  void Press(engine::Vec2 at) {
    for (DraggableRigidBody* d : scene.FindObjectsOfType<DraggableRigidBody>()) d->IM_OnPrimaryControlDown(at);
  }
  void Release() {
    for (DraggableRigidBody* d : scene.FindObjectsOfType<DraggableRigidBody>()) d->IM_OnPrimaryControlRelease({});
  }
  static engine::Rigidbody2D* Pinned(Ragdoll2D& r) { return r.picker->GetPin()->connectedBody(); }
  static std::string NameOf(engine::Rigidbody2D* rb) { return rb ? rb->gameObject().name() : "nothing"; }
  static int Torn(Ragdoll2D& r) {
    return static_cast<int>(std::count_if(r.hingeJoints.begin(), r.hingeJoints.end(),
                                          [](auto& j) { return !Ragdoll2D::IsPresent(j); }));
  }
  // A press right on the part, whichever part is drawn over it: its drag component takes the
  // doll's picker there, as a press where the part shows does.
  static DraggableRigidBody* Grab(game::DestructibleBodyPart& part) {
    auto* drb = part.GetComponent<DraggableRigidBody>();
    drb->pickedRb = part.GetRb();
    drb->input = part.transform().position();
    drb->picker->transform().SetPosition(drb->input);
    drb->picker->GetPin()->SetConnectedBody(part.GetRb());
    drb->OnPickedUp.Raise();
    return drb;
  }
  // The pointer lifts the held part `up` metres, then carries it `along`, both at `pace` metres
  // a second, then holds it there a second.
  void Carry(DraggableRigidBody& drb, float pace, float up = 1.5f, float along = 4) {
    engine::Vec3 from = drb.input;
    float lift = up / pace, carry = along / pace;
    for (float t = 0; t < lift + carry + 1; t += 1.0f / 60) {
      float u = std::min(t / lift, 1.0f), a = std::clamp((t - lift) / carry, 0.0f, 1.0f);
      drb.input = from + engine::Vec3(along * a, up * u, 0);
      Frames(1);
    }
  }
};

// The torso is grabbed where the torso shows: the left arm, drawn behind it, lies under the
// same point but is not taken; the right arm, drawn in front, is taken where it shows.
TEST_F(RagdollHandling, APressTakesThePartDrawnOnTop) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  r->rightArm->SetBalanceParams(60, 100);  // the right arm held forward, clear of the torso
  Seconds(0.5f);
  engine::Vec2 shoulder(r->leftArm->transform().position());
  ASSERT_TRUE(r->leftArm->GetCollider()->OverlapPoint(shoulder));
  ASSERT_TRUE(r->torso->GetCollider()->OverlapPoint(shoulder));
  ASSERT_FALSE(r->rightArm->GetCollider()->OverlapPoint(shoulder));
  Press(shoulder);
  EXPECT_EQ(NameOf(Pinned(*r)), "Torso");
  Release();
  r->rightArm->ResetBalance();
  Seconds(0.5f);  // the arm is back at the side, over the torso
  Press(engine::Vec2(r->rightArm->transform().position()));
  EXPECT_EQ(NameOf(Pinned(*r)), "RightArm");
  Release();
  Press(engine::Vec2(r->head->transform().position()));
  EXPECT_EQ(NameOf(Pinned(*r)), "Head");
}

// With several dolls in the level, a press on one doll pins that doll's picker alone, so the
// pull does not grow with the number of dolls; every doll still hears the press.
TEST_F(RagdollHandling, APressOnADollPinsItsOwnPickerAlone) {
  std::vector<Ragdoll2D*> dolls;
  for (int k = 0; k < 4; ++k) dolls.push_back(Spawn("dolls/ragdoll", {k * 5.0f - 8, 0.005f, 0}));
  Seconds(0.5f);
  Ragdoll2D* held = dolls[2];
  Press(engine::Vec2(held->rightPalm->transform().position()));
  for (Ragdoll2D* r : dolls) {
    EXPECT_EQ(NameOf(Pinned(*r)), r == held ? "RightPalm" : "nothing");
    EXPECT_TRUE(r->isPickedUp);
  }
  Release();
  for (Ragdoll2D* r : dolls) {
    EXPECT_EQ(Pinned(*r), nullptr);
    EXPECT_FALSE(r->isPickedUp);
  }
}

// Any part of any doll, lifted and carried at a slow lift, a walking pace or as fast as a
// player moves a mouse across the screen: the doll hangs from the pointer whole and unhurt.
TEST_F(RagdollHandling, ADollCarriedAtAPlayersPaceByAnyPartStaysWhole) {
  for (const char* id : {"dolls/ragdoll", "dolls/brute", "dolls/zombie"}) {
    for (float pace : {0.3f, 1.0f, 3.0f}) {
      for (size_t k = 0; k < 14; ++k) {
        Ragdoll2D* r = Spawn(id);
        Seconds(0.5f);
        ASSERT_EQ(r->bodyParts.size(), 14u);
        game::DestructibleBodyPart& part = *r->bodyParts[k];
        std::string what = std::string(id) + " by " + part.gameObject().name() + " at " + std::to_string(pace);
        DraggableRigidBody* drb = Grab(part);
        Carry(*drb, pace);
        EXPECT_EQ(Torn(*r), 0) << what;
        for (auto& bp : r->bodyParts) EXPECT_TRUE(bp->IsActive()) << what << ": " << bp->gameObject().name();
        EXPECT_FALSE(r->isBalanced) << what;  // off the floor, it hangs limp
        EXPECT_LT(engine::Vec3::Distance(part.transform().position(), drb->input), 0.6f) << what;
        drb->IM_OnPrimaryControlRelease({});
        r->Delete();
        Frames(1);
      }
    }
  }
}

// A sudden fling, far faster than a carry, tears the grabbed limb from the body, and that pays.
TEST_F(RagdollHandling, AFlingTearsTheGrabbedLimb) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  Carry(*Grab(*r->rightArm), 20, 3, 6);
  EXPECT_FALSE(Ragdoll2D::IsPresent(r->rightArmJoint));
  EXPECT_GE(Coins(), 5);
}

}  // namespace
}  // namespace ragdolltest
