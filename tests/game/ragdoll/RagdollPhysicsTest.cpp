// The game's doll in a real physics scene on a floor: standing, tearing, dying, walking,
// jumping and turning, stepped by the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "game/input/DraggableRigidBody.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::Ragdoll2D;

class RagdollPhysics : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    AddFloor();
  }

  // The worst distance between the two ends of any present joint of the skeleton.
  static float WorstJointGap(Ragdoll2D& r) {
    float worst = 0;
    for (auto& j : r.hingeJoints) {
      if (!Ragdoll2D::IsPresent(j) || !j->enabled() || !j->connectedBody()) continue;
      engine::Vec3 own = j->transform().TransformPoint(engine::Vec3(j->anchor()));
      engine::Vec3 other = j->connectedBody()->transform().TransformPoint(engine::Vec3(j->connectedAnchor()));
      worst = std::max(worst, engine::Vec3::Distance(own, other));
    }
    return worst;
  }
  static float Lowest(Ragdoll2D& r) {
    float y = 1e9f;
    for (auto& bp : r.bodyParts) {
      if (bp && bp->IsActive()) y = std::min(y, bp->GetCollider()->bounds().min().y);
    }
    return y;
  }
  static bool Upright(Ragdoll2D& r) {
    return std::fabs(engine::WrapAngle(r.torso->GetRb()->rotation())) < 25 && r.head->transform().position().y > 1.4f;
  }
  // Still on its feet, though a stride lowers it and leans it forward.
  static bool OnItsFeet(Ragdoll2D& r) {
    return std::fabs(engine::WrapAngle(r.torso->GetRb()->rotation())) < 60 && r.head->transform().position().y > 1.0f &&
           !r.torso->isInContact && !r.head->isInContact;
  }
};

TEST_F(RagdollPhysics, StandsForFiveSecondsAndHoldsTogether) {
  Ragdoll2D* r = Spawn();
  float worst = 0;
  for (int i = 0; i < 50; ++i) {
    Seconds(0.1f);
    ASSERT_TRUE(Upright(*r)) << "fell at " << scene.time.time;
    worst = std::max(worst, WorstJointGap(*r));
  }
  EXPECT_LT(worst, 0.03f);
  EXPECT_NEAR(r->torso->transform().position().x, 0, 0.2f);
  EXPECT_EQ(Coins(), 0);  // standing does not hurt
  for (auto& bp : r->bodyParts) EXPECT_TRUE(bp->IsActive());
}

TEST_F(RagdollPhysics, ALowBreakForceTearsTheJointOnceAndPays) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  int reports = 0, coinsThen = -1;
  r->head->OnJointDisconnect.Add([&](engine::Joint2D*) {
    ++reports;
    coinsThen = Coins();
  });
  r->neckBreakingForce = 1;
  Seconds(1);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(coinsThen, 5);  // the head then falls on the floor and earns its own
  EXPECT_FALSE(r->neck);
  EXPECT_TRUE(r->isDead);
  EXPECT_EQ(PlayedCount("doll die"), 1);
  EXPECT_EQ(PlayedCount("doll torn"), 1);
}

TEST_F(RagdollPhysics, LosingTheHeadKillsItOnceAndItFalls) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  r->head->TakeImpactDemage(r->head->transform().position(), {1, 0, 0}, 500, &r->head->gameObject());
  EXPECT_TRUE(r->isDead);
  Seconds(3);
  EXPECT_EQ(PlayedCount("doll die"), 1);
  EXPECT_LT(r->torso->transform().position().y, 0.8f);  // limp, down on the floor
}

TEST_F(RagdollPhysics, WalksTheWayItFaces) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  auto walk = [&](float seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      Seconds(0.1f);
      ASSERT_TRUE(OnItsFeet(*r)) << "fell at " << scene.time.time;
    }
  };
  float start = r->torso->transform().position().x;
  r->Walk({1, 0});
  walk(4);
  float afterRight = r->torso->transform().position().x;
  EXPECT_GT(afterRight - start, 0.8f);
  r->Walk({-1, 0});
  EXPECT_TRUE(r->isFlipped);
  walk(4);
  EXPECT_LT(r->torso->transform().position().x - afterRight, -0.8f);
  r->Walk({0, 0});
  Seconds(1.5f);
  EXPECT_TRUE(Upright(*r));
  EXPECT_LT(WorstJointGap(*r), 0.05f);
}

TEST_F(RagdollPhysics, AJumpLeavesTheGround) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  float rest = Lowest(*r);
  r->Jump();
  float highest = rest;
  bool airborne = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, Lowest(*r));
    bool touching = false;
    for (auto& bp : r->bodyParts) touching = touching || bp->isInContact;
    airborne = airborne || !touching;
  }
  EXPECT_GT(highest - rest, 0.15f);
  EXPECT_LT(highest - rest, 1.0f);  // a hop, not a leap
  EXPECT_TRUE(airborne);
  Seconds(2);
  EXPECT_TRUE(Upright(*r));
  EXPECT_TRUE(r->isBalanced);
}

TEST_F(RagdollPhysics, TurningMirrorsTheBodyAndKeepsItWhole) {
  Ragdoll2D* r = Spawn();
  Seconds(0.5f);
  // How much further the foot reaches ahead of its ankle than behind it.
  auto toeAhead = [&] {
    engine::Bounds b = r->rightFoot->GetCollider()->bounds();
    float ankle = r->rightFoot->transform().position().x;
    return (b.max().x - ankle) - (ankle - b.min().x);
  };
  EXPECT_GT(toeAhead(), 0.01f);
  r->Flip();
  Seconds(1);
  EXPECT_TRUE(Upright(*r));
  EXPECT_LT(WorstJointGap(*r), 0.03f);
  EXPECT_LT(toeAhead(), -0.01f);  // the feet now point left
  for (auto& bp : r->bodyParts) EXPECT_TRUE(bp->IsActive());
}

TEST_F(RagdollPhysics, GoingLimpAfterALongStandLetsItSlumpWithoutFlinging) {
  Ragdoll2D* r = Spawn();
  Seconds(6);
  r->isBalanced = false;
  Frames(2);
  for (auto& bp : r->bodyParts) {
    EXPECT_LT(std::fabs(bp->GetRb()->angularVelocity()), 120) << bp->gameObject().name();
    EXPECT_LT(bp->GetRb()->velocity().Length(), 2) << bp->gameObject().name();
  }
  Seconds(3);
  EXPECT_LT(r->head->transform().position().y, 1.2f);  // down
  EXPECT_GT(Lowest(*r), -0.05f);                      // and on the floor, not through it
}

// The doll is light enough for its joints to carry it dangling from any part and to land from a
// few metres; the brute weighs more and the zombie less.
TEST(RagdollContent, TheBruteOutweighsTheDollAndTheZombieWeighsLess) {
  engine::LogCapture quiet;
  engine::ContentDatabase content;
  content.LoadDirectory(settings::kContentDir);
  engine::Scene scene;
  std::vector<float> masses;
  for (const char* id : {"dolls/brute", "dolls/ragdoll", "dolls/zombie"}) {
    engine::GameObject* o = content.templates().Instantiate(id, scene);
    ASSERT_NE(o, nullptr) << id;
    float mass = 0;
    for (auto* part : o->GetComponentsInChildren<game::DestructibleBodyPart>()) mass += part->GetRb()->mass();
    EXPECT_GE(mass, 20) << id;
    EXPECT_LE(mass, 35) << id;
    masses.push_back(mass);
  }
  EXPECT_GT(masses[0], masses[1]);
  EXPECT_GT(masses[1], masses[2]);
}

TEST_F(RagdollPhysics, EveryDollOfTheGroupStands) {
  for (const char* id : {"dolls/ragdoll", "dolls/brute", "dolls/zombie"}) {
    SCOPED_TRACE(id);
    Ragdoll2D* r = Spawn(id);
    ASSERT_NE(r, nullptr);
    Seconds(3);
    EXPECT_TRUE(Upright(*r));
    EXPECT_LT(WorstJointGap(*r), 0.03f);
    r->Delete();
    Frames(1);
  }
}


// Many dolls side by side on a long floor, far enough apart never to meet.
class RagdollCrowd : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    AddFloor(600);
  }
  std::vector<Ragdoll2D*> Row(int n, const char* id = "dolls/ragdoll") {
    std::vector<Ragdoll2D*> out;
    for (int k = 0; k < n; ++k) out.push_back(Spawn(id, {k * 25.0f - 280, 0.005f, 0}));
    return out;
  }
  static int Torn(Ragdoll2D& r) {
    return static_cast<int>(std::count_if(r.hingeJoints.begin(), r.hingeJoints.end(),
                                          [](auto& j) { return !Ragdoll2D::IsPresent(j); }));
  }
  // What a press on the part does, without a screen: the part's picker is pinned to it where it
  // is, and from then on `Pull` moves the pointer.
  game::DraggableRigidBody* Grab(Ragdoll2D& r, const std::string& part) {
    for (auto& bp : r.bodyParts) {
      if (bp->gameObject().name() != part) continue;
      auto* drb = bp->GetComponent<game::DraggableRigidBody>();
      drb->pickedRb = bp->GetRb();
      drb->input = bp->transform().position();
      drb->picker->transform().SetPosition(drb->input);
      drb->picker->GetPin()->SetConnectedBody(bp->GetRb());
      drb->OnPickedUp.Raise();
      return drb;
    }
    return nullptr;
  }
};

// A jump pressed at any moment of a stride lifts the doll and lands it on its feet. The hips and
// knees carry the whole push and the whole landing, so a rare unlucky stride may still cost a
// joint; a doll built too heavy in the legs or too stiff loses one on most jumps.
TEST_F(RagdollCrowd, JumpsFromAWalkLandItWhole) {
  std::vector<Ragdoll2D*> dolls = Row(16);
  Seconds(0.5f);
  for (size_t k = 0; k < dolls.size(); ++k) dolls[k]->Walk({k % 2 ? -1.0f : 1.0f, 0});
  for (int frame = 0; frame < 60 * 3; ++frame) {
    for (size_t k = 0; k < dolls.size(); ++k) {
      if (frame == 18 + 3 * static_cast<int>(k)) dolls[k]->Jump();
    }
    Frames(1);
  }
  int whole = 0;
  for (Ragdoll2D* r : dolls) {
    whole += Torn(*r) == 0 ? 1 : 0;
    EXPECT_FALSE(r->isDead);
  }
  EXPECT_GE(whole, 14);
}

// Carried by a hand, a forearm, a calf or the head at a steady pace the doll dangles whole;
// yanked hard by the hand it loses something, and that pays.
TEST_F(RagdollCrowd, ASteadyDragCarriesItWholeAndAYankTearsIt) {
  const char* parts[] = {"LeftPalm", "RightForearm", "LeftCalf", "Head", "Torso"};
  std::vector<Ragdoll2D*> dolls = Row(6);
  Seconds(0.5f);
  struct Drag { game::DraggableRigidBody* drb; engine::Vec3 from; float seconds; };
  std::vector<Drag> drags;
  for (int k = 0; k < 5; ++k) {
    auto* drb = Grab(*dolls[k], parts[k]);
    ASSERT_NE(drb, nullptr) << parts[k];
    drags.push_back({drb, drb->input, 1.0f});
  }
  auto* yank = Grab(*dolls[5], "LeftPalm");
  drags.push_back({yank, yank->input, 0.2f});
  // Up 1.5 m, then 4 m along, each leg of the trip taking `seconds`.
  for (float t = 0; t < 4; t += 1.0f / 60) {
    for (auto& d : drags) {
      float up = std::min(t / d.seconds, 1.0f), along = std::clamp(t / d.seconds - 1, 0.0f, 1.0f);
      d.drb->input = d.from + engine::Vec3(4 * along, 1.5f * up, 0);
    }
    Frames(1);
  }
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(parts[k]);
    EXPECT_EQ(Torn(*dolls[k]), 0);
    EXPECT_FALSE(dolls[k]->isBalanced);  // lifted off the floor, it hangs limp
    // It hangs from the pointer, a little below it.
    engine::Vec3 held = drags[k].drb->pickedRb->transform().position();
    EXPECT_LT(engine::Vec3::Distance(held, drags[k].drb->input), 0.6f);
  }
  EXPECT_GT(Torn(*dolls[5]), 0);
  EXPECT_GE(Coins(), 5);
}

}  // namespace
}  // namespace ragdolltest
