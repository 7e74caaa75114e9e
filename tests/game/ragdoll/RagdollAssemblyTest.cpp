// How a ragdoll puts itself together, and how it answers torn joints, exploded and swallowed
// parts, death, coins and deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/input/DraggableRigidBody.h"
#include "game/input/RigidBodyPicker.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::Ragdoll2D;

// Without gravity or a floor the dolls neither fall nor land, so the coins, torn joints and deaths
// a test counts come from the hits and breaks it makes itself.
class RagdollAssembly : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    physics->SetGravity({0, 0});
    scene.time.time = 5;
  }
  // An empty handle counts as not enabled, so a false answer from here or from BalanceOn can also
  // mean that the part or its balance is gone.
  static bool Enabled(const engine::Handle<game::Balance>& b) { return b && b->enabled(); }
  template <class T>
  static bool BalanceOn(const engine::Handle<T>& part) {
    return part && Enabled(part->balance);
  }
  // Tears the joint through physics, so the ragdoll hears of it by its usual route. The field must
  // still hold a joint, since the reference is dereferenced; a field cleared by an earlier break
  // cannot be passed again.
  void Break(const Ragdoll2D::JointRef& j) {
    physics->Flush();
    physics->BreakJoint(*j.Get());
  }
  // Looks at direct children only and leaves out those already queued for destruction.
  static int Streams(engine::GameObject* point) { return ChildCount(*point, "BloodStream"); }
};

TEST_F(RagdollAssembly, PutsTheBodyTogetherWhenCreated) {
  Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->hingeJoints.size(), 17u);  // thirteen, plus the hands' and feet's vehicle joints
  // Fourteen parts hanging together without a loop need thirteen joints, which are the thirteen
  // named fields.
  EXPECT_EQ(r->bodyParts.size(), 14u);
  EXPECT_EQ(r->neck->breakForce(), 2500);
  EXPECT_EQ(r->rightArmJoint->breakForce(), 1500);
  EXPECT_EQ(r->leftHipJoint->breakForce(), 3000);
  EXPECT_EQ(r->rightWristJoint->breakForce(), 2000);
  EXPECT_TRUE(std::isinf(r->leftElbowJoint->breakForce()));  // the elbows wait for the first frame
  Frames(1);
  EXPECT_EQ(r->leftElbowJoint->breakForce(), 2000);

  ASSERT_TRUE(r->picker);
  EXPECT_EQ(r->picker->transform().parent(), &r->transform());
  for (auto& d : r->dragables) EXPECT_EQ(d->GetPicker(), r->picker.Get());
  EXPECT_EQ(r->dragables.size(), 14u);
  for (auto& bp : r->bodyParts) {
    EXPECT_EQ(bp->GetRagdoll2D(), r);
    EXPECT_TRUE(bp->continousBloodParticles) << bp->gameObject().name();
    // Exactly one: a second subscription would run the handler twice for a single hit.
    EXPECT_EQ(bp->OnDemageTaken.subscriberCount(), 1u);
  }
  for (auto& b : r->balances) EXPECT_TRUE(b->enabled());
  EXPECT_GE(r->balances.size(), 9u);
  EXPECT_FALSE(r->leftFoot->footExternalConnectionJoint->enabled());
  EXPECT_FALSE(r->rightPalm->handExternalConnectionJoint->enabled());
  // Were the two the same joint, the disabled one checked above would be the ankle itself.
  EXPECT_NE(r->leftFoot->footExternalConnectionJoint.Get(), r->leftAncleJoint.Get());
  EXPECT_EQ(PlayedCount("doll deploy"), 1);
}

TEST_F(RagdollAssembly, PartsHiddenAtCreationStillBelongAndNeverTouchTheirOwnBody) {
  scene.BeginBatch();
  engine::GameObject* root = content_->templates().Instantiate("dolls/ragdoll", nullptr);
  engine::GameObject* hand = &root->transform().Find("LeftPalm")->gameObject();
  // Hidden inside the batch, before EndBatch is given the root, so the ragdoll assembles itself
  // with this part already inactive.
  hand->SetActive(false);
  scene.EndBatch({root});
  Ragdoll2D* r = root->GetComponent<Ragdoll2D>();
  EXPECT_EQ(r->leftPalm->GetRagdoll2D(), r);
  // The true takes in inactive objects; without it the hidden hand's collider would be missing
  // from the 14. The loops below then check each of the 91 pairs once.
  std::vector<engine::Collider2D*> colliders = root->GetComponentsInChildren<engine::Collider2D>(true);
  ASSERT_EQ(colliders.size(), 14u);
  for (size_t a = 0; a < colliders.size(); ++a) {
    for (size_t b = a + 1; b < colliders.size(); ++b) EXPECT_TRUE(physics->IsIgnored(*colliders[a], *colliders[b]));
  }
  // Shown later, it takes damage from the ragdoll's layers at once.
  hand->SetActive(true);
  r->leftPalm->TakeImpactDemage({}, {0, 1, 0}, 5);
  EXPECT_EQ(Coins(), 10);
}

// The limit is strict: 2 pays nothing and 3 pays. The sum does not grow with the blow, as 3 here
// and 5 on the hidden palm above both bring 10.
TEST_F(RagdollAssembly, HitsAboveTwoPayThePartsValue) {
  Ragdoll2D* r = Spawn();
  r->torso->TakeImpactDemage({}, {0, 1, 0}, 2);
  EXPECT_EQ(Coins(), 0);
  r->torso->TakeImpactDemage({}, {0, 1, 0}, 3);
  EXPECT_EQ(Coins(), 10);
}

// Each side of the tear gets the sprite for its own end: the calf is torn at the top, the thigh at
// the bottom. Balance goes from the calf and the foot under it, while the thigh keeps its own and
// the doll as a whole stays balanced on one torn leg.
TEST_F(RagdollAssembly, ATornKneePaysAndLoosensWhatHangsBelow) {
  Ragdoll2D* r = Spawn();
  Frames(1);
  engine::GameObject* stream = r->leftLeg->bloodStreamPoint.Get();
  Break(r->leftKneeJoint);
  EXPECT_EQ(Coins(), 5);
  EXPECT_FALSE(r->leftKneeJoint);
  EXPECT_EQ(r->leftCalf->sr->sprite, r->leftCalf->topTraumaSprite);
  EXPECT_EQ(r->leftLeg->sr->sprite, r->leftLeg->bottomTraumaSprite);
  EXPECT_EQ(Streams(stream), 1);  // the thigh still hangs from the hip
  EXPECT_FALSE(BalanceOn(r->leftCalf));
  EXPECT_FALSE(BalanceOn(r->leftFoot));
  EXPECT_TRUE(BalanceOn(r->leftLeg));
  EXPECT_TRUE(r->isBalanced);
  EXPECT_FALSE(r->isDead);
  // An ankle below a torn knee: no stream from the calf, which hangs from nothing.
  engine::GameObject* calfStream = r->leftCalf->bloodStreamPoint.Get();
  Break(r->leftAncleJoint);
  EXPECT_EQ(Streams(calfStream), 0);
  // Now torn at both ends, the calf changes from the top-only sprite to the full one.
  EXPECT_EQ(r->leftCalf->sr->sprite, r->leftCalf->traumaSprite);
  EXPECT_EQ(Coins(), 10);
}

TEST_F(RagdollAssembly, ABrokenNeckKillsOnceAndAReportOfAClearedJointOnlyPays) {
  Ragdoll2D* r = Spawn();
  auto* neckSr = r->torso->neckSr.Get();
  EXPECT_FALSE(neckSr->enabled());
  // Kept as a plain pointer because the break empties the field, and the second report below needs
  // the same joint.
  engine::HingeJoint2D* neck = r->neck.Get();
  Break(r->neck);
  EXPECT_TRUE(r->isDead);
  EXPECT_FALSE(r->isBalanced);
  EXPECT_FALSE(r->neck);
  EXPECT_TRUE(neckSr->enabled());
  EXPECT_EQ(r->head->sr->sprite, r->head->traumaSprite);
  EXPECT_EQ(Streams(r->torso->neckJointPoint.Get()), 3);
  EXPECT_EQ(PlayedCount("doll die"), 1);
  // The same joint reported again matches no field any more.
  r->Bp_OnJointDisconnect(neck);
  // The 10 coins cover both reports, so the repeated one still pays although it finds no field to
  // clear and causes no second death.
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(PlayedCount("doll die"), 1);
}

TEST_F(RagdollAssembly, ADeadRagdollDiesOnlyOnce) {
  Ragdoll2D* r = Spawn();
  // Swallowing the torso kills but leaves the neck joint in its field, which is what lets the next
  // break tear the neck of a doll already dead.
  r->torso->PartCunsumed();
  EXPECT_TRUE(r->isDead);
  EXPECT_TRUE(r->neck);  // swallowing keeps the neck on record
  Break(r->neck);
  EXPECT_EQ(PlayedCount("doll die"), 1);
  EXPECT_EQ(Coins(), 0);  // the neck of the dead tears for nothing
  Break(r->leftKneeJoint);
  EXPECT_EQ(Coins(), 5);  // any other torn joint still pays, as on any dead body
}

// What each exploding part leaves of the joint record and of the ragdoll's state.
TEST_F(RagdollAssembly, ExplodingPartsClearTheirJoints) {
  // `cleared` lists the fields that must be empty afterwards, and the others must still hold their
  // joints. The lists do not follow one pattern: a forearm clears the joints at both its ends, but
  // a calf clears only the knee and leaves the ankle. `limp` is separate from `dead`, since losing
  // a thigh ends balance without killing.
  struct Case {
    const char* part;
    std::vector<const char*> cleared;
    bool dead, limp;
  };
  const Case cases[] = {
      {"Head", {"neck"}, true, true},
      {"Torso", {"neck", "leftHip", "rightHip", "leftArm", "rightArm"}, true, true},
      {"LeftFoot", {"leftAncle"}, false, false},
      {"RightFoot", {"rightAncle"}, false, false},
      {"LeftCalf", {"leftKnee"}, false, false},
      {"RightCalf", {"rightKnee"}, false, false},
      {"LeftLeg", {"leftKnee", "leftHip"}, false, true},
      {"RightLeg", {"rightKnee", "rightHip"}, false, true},
      {"LeftPalm", {"leftWrist"}, false, false},
      {"RightPalm", {"rightWrist"}, false, false},
      {"LeftForearm", {"leftWrist", "leftElbow"}, false, false},
      {"RightForearm", {"rightWrist", "rightElbow"}, false, false},
      {"LeftArm", {"leftElbow", "leftArm"}, false, false},
      {"RightArm", {"rightElbow", "rightArm"}, false, false},
  };
  // Every case gets a fresh doll, and the frame after Delete lets the old one go before the next
  // is made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Ragdoll2D* r = Spawn();
    std::map<std::string, Ragdoll2D::JointRef*> fields = {
        {"neck", &r->neck}, {"leftArm", &r->leftArmJoint}, {"rightArm", &r->rightArmJoint},
        {"leftElbow", &r->leftElbowJoint}, {"rightElbow", &r->rightElbowJoint}, {"leftWrist", &r->leftWristJoint},
        {"rightWrist", &r->rightWristJoint}, {"leftHip", &r->leftHipJoint}, {"rightHip", &r->rightHipJoint},
        {"leftKnee", &r->leftKneeJoint}, {"rightKnee", &r->rightKneeJoint}, {"leftAncle", &r->leftAncleJoint},
        {"rightAncle", &r->rightAncleJoint}};
    auto* part = r->transform().Find(c.part)->gameObject().GetComponent<game::DestructibleBodyPart>();
    // The recorded sounds pile up over the whole loop, so a death shows only as a difference from
    // this count.
    int dieBefore = PlayedCount("doll die");
    part->TakeImpactDemage({}, {0, 1, 0}, 1000, &part->gameObject());
    for (auto& [name, field] : fields) {
      bool cleared = std::find(c.cleared.begin(), c.cleared.end(), name) != c.cleared.end();
      EXPECT_EQ(static_cast<bool>(*field), !cleared) << name;
    }
    EXPECT_EQ(r->isDead, c.dead);
    EXPECT_EQ(!r->isBalanced, c.limp);
    EXPECT_EQ(PlayedCount("doll die") - dieBefore, c.dead ? 1 : 0);
    r->Delete();
    Frames(1);
  }
}

// The left thigh has to go first: it leaves the torso's sprite and hip stream untouched, whereas
// the right one changes both, after which the left's lack of effect could no longer be seen.
TEST_F(RagdollAssembly, TheThighsDifferWhenTheyExplode) {
  Ragdoll2D* r = Spawn();
  auto torsoSprite = r->torso->sr->sprite;
  r->leftLeg->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_EQ(r->torso->sr->sprite, torsoSprite);
  EXPECT_EQ(Streams(r->torso->hipJointPoint.Get()), 0);
  r->rightLeg->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_EQ(r->torso->sr->sprite, r->torso->traumaSprite);
  EXPECT_EQ(Streams(r->torso->hipJointPoint.Get()), 1);
  EXPECT_EQ(r->rightCalf->sr->sprite, r->rightCalf->topTraumaSprite);
  EXPECT_FALSE(BalanceOn(r->rightCalf));
}

TEST_F(RagdollAssembly, SwallowingKeepsJointsButTheElbowsAndSaysWhenNothingIsLeft) {
  Ragdoll2D* r = Spawn();
  engine::LogCapture log;
  r->rightArm->PartCunsumed();
  EXPECT_FALSE(r->rightElbowJoint);
  EXPECT_TRUE(r->rightArmJoint);
  EXPECT_TRUE(r->torso->armSr->enabled());
  EXPECT_EQ(Streams(r->torso->armJointPoint.Get()), 0);
  r->leftLeg->PartCunsumed();
  EXPECT_TRUE(r->leftHipJoint);
  EXPECT_FALSE(r->isBalanced);
  // Collected before the loop, because swallowing changes which parts are active. All but the last
  // are then swallowed, to show that the message waits for the final part. Head and torso are both
  // swallowed along the way, yet the death sound plays once.
  std::vector<game::DestructibleBodyPart*> rest;
  for (auto& bp : r->bodyParts) {
    if (bp->IsActive()) rest.push_back(bp.Get());
  }
  for (size_t i = 0; i + 1 < rest.size(); ++i) rest[i]->PartCunsumed();
  EXPECT_FALSE(log.Contains("all dead"));
  rest.back()->PartCunsumed();
  EXPECT_TRUE(log.Contains("all dead"));
  EXPECT_EQ(PlayedCount("doll die"), 1);
}

TEST_F(RagdollAssembly, ADeathTakesTheControlsOnlyFromItsOwnSelection) {
  Ragdoll2D* selected = Spawn();
  Ragdoll2D* other = Spawn("dolls/ragdoll", {3, 0, 0});
  auto* item = content_->Get<game::SpawnableItemSO>("dolls/items/ragdoll");
  ASSERT_NE(item, nullptr);
  selected->SetItemSo(item);
  // Both dolls carry the same item, so the item cannot tell whose death it is. The selection is
  // also a part rather than the ragdoll, so the dying doll has to recognise its own arm.
  other->SetItemSo(item);
  int unbound = 0;
  spawn->OnControlsUnbound.Add([&] { ++unbound; });
  spawn->SetCurrentSelection(selected->leftArm.Get());  // a tap selects the part
  other->head->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_TRUE(other->isDead);
  EXPECT_EQ(unbound, 0);
  Break(selected->neck);
  EXPECT_EQ(unbound, 1);
  EXPECT_EQ(spawn->GetCurrentSelection(), selected->leftArm.Get());  // the selection itself stays
}

// Stands in for a vehicle and counts how often it is left. Dock does nothing and the mounts are
// null, so the tests set currentDockable directly instead of seating the doll.
class FakeVehicle : public engine::Component, public game::IDockable {
 public:
  int undocks = 0;
  void Dock(Ragdoll2D*) override {}
  void Undock() override { ++undocks; }
  engine::Collider2D* GetCollider() override { return nullptr; }
  engine::Rigidbody2D* GetRb() override { return nullptr; }
  engine::Transform* GetLeftArm() override { return nullptr; }
  engine::Transform* GetRightArm() override { return nullptr; }
  engine::Transform* GetLeftFoot() override { return nullptr; }
  engine::Transform* GetRightFoot() override { return nullptr; }
  bool CanSit() override { return false; }
};

// A leg counts as cut wherever it is torn. Knee and ankle on the left are still one leg; the right
// ankle alone makes it two and sends the rider off, once.
TEST_F(RagdollAssembly, ARiderGetsOffWhenBothLegsAreCut) {
  Ragdoll2D* r = Spawn();
  auto* vehicle = scene.CreateObject("Scooter")->AddComponent<FakeVehicle>();
  r->currentDockable = vehicle;
  engine::LogCapture log;
  Break(r->leftKneeJoint);
  Break(r->leftAncleJoint);
  EXPECT_EQ(vehicle->undocks, 0);  // one leg only
  Break(r->rightAncleJoint);
  EXPECT_EQ(vehicle->undocks, 1);
  EXPECT_TRUE(log.Contains("undock"));
  EXPECT_FALSE(r->currentDockable);
  EXPECT_FALSE(r->isBalanced);
}

TEST_F(RagdollAssembly, DeletingARiderFreesTheVehicleAndClearsTheSelection) {
  Ragdoll2D* r = Spawn();
  auto* vehicle = scene.CreateObject("Scooter")->AddComponent<FakeVehicle>();
  r->currentDockable = vehicle;
  spawn->SetCurrentSelection(r);
  r->Delete();
  // The undock and the cleared selection are checked before a frame runs, so both must happen
  // within Delete itself.
  EXPECT_EQ(vehicle->undocks, 1);
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
  // The doll still exists here, as its objects go during the next frame. After that `r` must not
  // be read, so the head is watched through a handle of its own, which turns empty when the part
  // is destroyed.
  engine::Handle<game::DestructibleBodyPart> head = r->head.Get();
  Frames(1);
  EXPECT_EQ(scene.FindObjectOfType<Ragdoll2D>(), nullptr);
  EXPECT_FALSE(head);
}

}  // namespace
}  // namespace ragdolltest
