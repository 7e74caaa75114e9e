// The game's doll in a real physics scene on a floor: standing, tearing, dying, walking,
// jumping and turning, stepped by the frame loop.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(RagdollContent, EveryDollWeighsAsAPersonDoes) {
  engine::LogCapture quiet;
  engine::ContentDatabase content;
  content.LoadDirectory(settings::kContentDir);
  engine::Scene scene;
  for (const char* id : {"dolls/ragdoll", "dolls/brute", "dolls/zombie"}) {
    engine::GameObject* o = content.templates().Instantiate(id, scene);
    ASSERT_NE(o, nullptr) << id;
    float mass = 0;
    for (auto* part : o->GetComponentsInChildren<game::DestructibleBodyPart>()) mass += part->GetRb()->mass();
    EXPECT_GE(mass, 50) << id;
    EXPECT_LE(mass, 90) << id;
  }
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

}  // namespace
}  // namespace ragdolltest
