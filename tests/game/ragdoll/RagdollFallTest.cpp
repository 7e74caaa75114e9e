// How hard a doll lands, in a real physics scene on a floor: falls at the speed of a real fall,
// lands whole from a few metres and gets up, breaks from a high fall or a hard throw into a wall,
// and lying still earns nothing and sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using game::Ragdoll2D;

constexpr const char* kDolls[] = {"dolls/ragdoll", "dolls/brute", "dolls/zombie"};

class RagdollFall : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    AddFloor(200);
  }
  static int Torn(Ragdoll2D& r) {
    return static_cast<int>(std::count_if(r.hingeJoints.begin(), r.hingeJoints.end(),
                                          [](auto& j) { return !Ragdoll2D::IsPresent(j); }));
  }
  // A doll placed with its feet `height` metres above the floor, upright as the menu places one
  // or limp as one let go from the hand falls; the fastest it fell on the way down.
  float Drop(Ragdoll2D*& r, const char* id, float height, bool limp) {
    r = Spawn(id, {0, height, 0});
    r->isBalanced = !limp;
    float fastest = 0;
    for (int i = 0; i < 4 * 60; ++i) {
      Frames(1);
      fastest = std::max(fastest, -r->torso->GetRb()->velocity().y);
    }
    return fastest;
  }
  void Remove(Ragdoll2D* r) {
    r->Delete();
    Frames(1);
  }
};

// From two and four metres every doll lands whole, placed upright or let go limp, and a jump
// stands it up again.
TEST_F(RagdollFall, ADropOfAFewMetresLandsWholeAndItGetsUp) {
  for (const char* id : kDolls) {
    for (float height : {2.0f, 4.0f}) {
      for (bool limp : {false, true}) {
        std::string what = std::string(id) + " from " + std::to_string(height) + (limp ? " limp" : " upright");
        Ragdoll2D* r = nullptr;
        Drop(r, id, height, limp);
        EXPECT_EQ(Torn(*r), 0) << what;
        for (auto& bp : r->bodyParts) EXPECT_TRUE(bp->IsActive()) << what << ": " << bp->gameObject().name();
        r->Jump();  // gets up if it lies limp
        Seconds(4);
        EXPECT_TRUE(r->isBalanced) << what;
        EXPECT_LT(std::fabs(engine::WrapAngle(r->torso->GetRb()->rotation())), 25) << what;
        EXPECT_GT(r->head->transform().position().y, 1.3f) << what;
        Remove(r);
      }
    }
  }
}

// Nothing holds a fall back: after 25 m a doll comes down near the speed of a free fall (22 m/s)
// and comes apart; from 10 m it breaks something. Both pay.
TEST_F(RagdollFall, AHighFallBreaksTheDollAndAVeryHighOneTakesItApart) {
  for (const char* id : kDolls) {
    Ragdoll2D* r = nullptr;
    int coins = Coins();
    Drop(r, id, 10, false);
    EXPECT_GE(Torn(*r), 1) << id << " from 10 m";
    EXPECT_GT(Coins(), coins) << id;
    Remove(r);
    coins = Coins();
    float fastest = Drop(r, id, 25, false);
    EXPECT_GT(fastest, 18) << id;
    EXPECT_GE(Torn(*r), 3) << id << " from 25 m";
    EXPECT_GT(Coins(), coins) << id;
    Remove(r);
  }
}

// Thrown feet first into a wall at 20 m/s or more a doll comes apart; head first it loses at
// least its head. (Side on, every part stops at once and no joint takes the blow.)
TEST_F(RagdollFall, ADollThrownHardIntoAWallComesApart) {
  engine::GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetPosition({12.5f, 10, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 20});
  wall->AddComponent<game::Ground>();
  struct Throw {
    float turn, speed;
    int torn;
  };
  for (const char* id : kDolls) {
    for (Throw t : {Throw{90, 20, 3}, Throw{90, 25, 3}, Throw{-90, 25, 1}}) {
      std::string what = std::string(id) + (t.turn > 0 ? " feet" : " head") + " first at " + std::to_string(t.speed);
      engine::GameObject* o = content_->templates().InstantiateAt(id, nullptr, {7, 2, 0});
      o->transform().SetEulerAngles({0, 0, t.turn});
      Ragdoll2D* r = o->GetComponent<Ragdoll2D>();
      r->isBalanced = false;
      Frames(1);
      for (auto& bp : r->bodyParts) bp->GetRb()->SetVelocity({t.speed, 2});
      Seconds(3);
      EXPECT_GE(Torn(*r), t.torn) << what;
      Remove(r);
    }
  }
}

// A doll that fell and lies still, alive and limp or dead, earns nothing more and all its
// bodies go to sleep.
TEST_F(RagdollFall, ADollLyingStillEarnsNothingAndSleeps) {
  for (bool dead : {false, true}) {
    Ragdoll2D* r = Spawn("dolls/ragdoll", {0, 1, 0});
    r->isBalanced = false;
    if (dead) r->neckBreakingForce = 1;
    Seconds(4);
    ASSERT_EQ(r->isDead, dead);
    int coins = Coins();
    Seconds(10);
    EXPECT_EQ(Coins(), coins) << dead;
    for (auto& bp : r->bodyParts) {
      if (bp->IsActive()) {
        EXPECT_TRUE(bp->GetRb()->IsSleeping()) << bp->gameObject().name() << " " << dead;
      }
    }
    Remove(r);
  }
}

}  // namespace
}  // namespace ragdolltest
