// The doll in the player's hand, in a real physics scene on a floor: what a press picks and
// which picker pulls it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ragdolltest
