// Parts that are hidden, whether at creation or by bursting in play, on a real floor.
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "game/input/DraggableRigidBody.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::Ragdoll2D;

class RagdollHiddenParts : public RagdollTest {};

TEST_F(RagdollHiddenParts, APartHiddenAtCreationIsListedLikeAShownOne) {
  Ragdoll2D* whole = Spawn();
  ASSERT_NE(whole, nullptr);

  scene.BeginBatch();
  engine::GameObject* root = content_->templates().InstantiateAt("dolls/ragdoll", nullptr, {5, 0.005f, 0});
  engine::GameObject* hand = &root->transform().Find("LeftPalm")->gameObject();
  hand->SetActive(false);
  scene.EndBatch({root});
  Ragdoll2D* r = root->GetComponent<Ragdoll2D>();

  EXPECT_EQ(r->hingeJoints.size(), whole->hingeJoints.size());
  EXPECT_EQ(r->balances.size(), whole->balances.size());
  EXPECT_EQ(r->dragables.size(), whole->dragables.size());
  auto* handDrag = hand->GetComponent<game::DraggableRigidBody>();
  ASSERT_NE(handDrag, nullptr);
  bool listed = false;
  for (auto& d : r->dragables) listed = listed || d.Get() == handDrag;
  EXPECT_TRUE(listed);
}

TEST_F(RagdollHiddenParts, AHiddenPartTouchesNothingSoALiftedDollIsOffTheGround) {
  game::Ground* floor = AddFloor();
  Ragdoll2D* r = Spawn();
  Seconds(1.0f);
  ASSERT_TRUE(r->leftFoot->isInContact);
  ASSERT_TRUE(r->rightFoot->isInContact);

  r->leftFoot->PartCunsumed();
  r->rightFoot->BodyPartExplode();
  Frames(1);
  EXPECT_FALSE(r->leftFoot->isInContact);
  EXPECT_FALSE(r->rightFoot->isInContact);

  // With the floor gone the doll is in the air; its hidden feet must not hold it "on the ground".
  scene.Destroy(&floor->gameObject());
  Frames(3);
  for (auto& bp : r->bodyParts) EXPECT_FALSE(bp->isInContact) << bp->gameObject().name();
}

}  // namespace
}  // namespace ragdolltest
