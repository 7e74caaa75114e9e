// Blood bursts scaled to the hit, blood landing on ground pieces, and splats that grow and fade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "game/ragdoll/Blood.h"
#include "game/ragdoll/BloodSplat.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using engine::ParticleBurst;

class BloodTest : public RagdollTest {};

TEST_F(BloodTest, TheMultiplierScalesEveryBurstsCountAndTimeAndResetsTheRest) {
  struct Case {
    std::vector<ParticleBurst> bursts;
    float multiplier;
    std::vector<ParticleBurst> expected;
  };
  ParticleBurst repeating(0.2f, 3);
  repeating.cycleCount = 4;
  repeating.probability = 0.5f;
  // In the fourth case a burst of 3 at 0.2, times 2, becomes 6 at 0.4, and its four cycles and
  // half probability go back to 1. Counts are not rounded: 5 times 0.5 stays 2.5.
  const Case cases[] = {
      {{{0.1f, 4}}, 5, {{0.5f, 20}}},
      {{{0, 5}}, 10, {{0, 50}}},
      {{{0, 5}}, 0.5f, {{0, 2.5f}}},
      {{{0, 4}, repeating}, 2, {{0, 8}, {0.4f, 6}}},
      {{}, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    engine::GameObject* o = scene.CreateObject("Burst");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->bursts = c.bursts;
    auto* blood = o->AddComponent<game::Blood>();
    blood->ps = ps;
    blood->SetBurstCountMultiplier(c.multiplier);
    // An assertion, not an expectation, because a different length could send expected[i] past its
    // end.
    ASSERT_EQ(ps->burstCount(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < ps->burstCount(); ++i) {
      ParticleBurst b = ps->GetBurst(i);
      EXPECT_NEAR(b.time, c.expected[i].time, 1e-5);
      EXPECT_NEAR(b.count, c.expected[i].count, 1e-5);
      EXPECT_EQ(b.cycleCount, 1);
      EXPECT_EQ(b.probability, 1);
    }
  }
}

class BloodOnTheGround : public RagdollTest {
 protected:
  // An arena ledge, 8 wide, its top at y = 0 and its top splats a unit apart, never fading.
  game::Ground* Ledge(float x) {
    engine::GameObject* o = content_->templates().InstantiateAt("level/arena/ledge", nullptr, {x, -0.5f, 0});
    auto* g = o->GetComponent<game::Ground>();
    Frames(1);  // the splats start cleared
    // Without decay, progress above zero can come just from blood, even after the 1.5 seconds a
    // burst is given to land.
    for (auto& s : g->splats) s->SetDecayProgress(0);
    return g;
  }
  // A real burst of the dolls' blood, aimed straight down from just above `at`.
  void Bleed(engine::Vec3 at, float multiplier = 10) {
    // The half turn about z is what aims the burst down; unturned it would spray upwards.
    engine::GameObject* burst = content_->templates().InstantiateAt("dolls/effects/blood_burst", nullptr,
                                                                    at + engine::Vec3{0, 0.3f, 0}, engine::Vec3{0, 0, 180});
    burst->GetComponent<game::Blood>()->SetBurstCountMultiplier(multiplier);
    Seconds(1.5f);
  }
  // Returns null if no splat lies level with or above the piece's centre. At equal distance the
  // earlier one in the list stays, because the comparison is strict.
  static game::BloodSplat* Nearest(game::Ground& g, float x) {
    game::BloodSplat* best = nullptr;
    for (auto& s : g.splats) {
      if (s->transform().position().y < g.transform().position().y) continue;  // the top edge only
      if (!best || std::abs(s->transform().position().x - x) < std::abs(best->transform().position().x - x)) best = s.Get();
    }
    return best;
  }
};

TEST_F(BloodOnTheGround, BloodLandingOnGroundGrowsTheSplatNearestWhereItFell) {
  game::Ground* ledge = Ledge(0);
  ASSERT_GT(ledge->splats.size(), 8u);
  Bleed({1.1f, 0, 0});
  game::BloodSplat* hit = Nearest(*ledge, 1.1f);
  EXPECT_GT(hit->progress, 0.1f);
  EXPECT_TRUE(hit->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(hit->sr->material().GetFloat(game::BloodSplat::kProgress), hit->progress);
  for (auto& s : ledge->splats) {
    // Drops scatter, so splats within 1.6 units may take some blood too; one at x = 3, 1.9 away,
    // must have none.
    if (std::abs(s->transform().position().x - 1.1f) > 1.6f) {
      // At most zero, not exactly zero, because fading can leave a splat slightly negative.
      EXPECT_LE(s->progress, 0) << s->transform().position().x;
    }
  }
}

TEST_F(BloodOnTheGround, BloodOnAWallThatIsNotGroundLeavesNoSplat) {
  // This ledge reaches from x = 16 to 24 while the wall ends at 2, so its splats exist but no drop
  // should get there.
  game::Ground* ledge = Ledge(20);
  engine::GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetPosition({0, -0.5f, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
  Bleed({0, 0, 0});
  for (auto& s : ledge->splats) EXPECT_LE(s->progress, 0);
}

class SplatTest : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    splat = content_->templates().Instantiate("level/effects/splat", scene)->GetComponent<game::BloodSplat>();
    ASSERT_NE(splat, nullptr);
  }
  bool Shown() const { return splat->gameObject().activeSelf(); }
  float Shader() const { return splat->sr->material().GetFloat(game::BloodSplat::kProgress); }
  game::BloodSplat* splat = nullptr;
};

// A shown splat's frame first checks for progress at or below zero and only then subtracts 0.01.
// So 0.0001 becomes -0.0099 and is still shown; the next frame hides it and subtracts nothing. A
// hit of 0.5 then gives 0.4901.
TEST_F(SplatTest, ClearedItHidesAndATinyProgressFadesBelowZeroThenHidesKeepingTheRest) {
  splat->SetProgress(0.0001f);  // setting it never shows a hidden splat, so first while shown
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Shader(), 0.0001f);
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(splat->progress, 0.0001f - 0.01f, 1e-6);
  EXPECT_FLOAT_EQ(Shader(), splat->progress);
  Frames(1);
  EXPECT_FALSE(Shown());
  EXPECT_NEAR(splat->progress, 0.0001f - 0.01f, 1e-6);  // kept while hidden
  Frames(3);
  EXPECT_NEAR(splat->progress, 0.0001f - 0.01f, 1e-6);
  // A hit shows it again, adding to what was left.
  splat->GetHit(0.5f);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(splat->progress, 0.4901f, 1e-6);
  splat->SetProgress(0);
  EXPECT_FALSE(Shown());
  splat->SetProgress(0.3f);
  EXPECT_FALSE(Shown());
}

TEST_F(SplatTest, HitsAddWithoutLimitAndHalfABloodyFadesInAboutFiftyFrames) {
  splat->SetProgress(0);
  splat->SetDecayProgress(0);
  // Ten hits of 0.8 add up to 8, with no cap at 1, and with decay at 0 the five frames take
  // nothing away.
  for (int i = 0; i < 10; ++i) splat->GetHit(0.8f);
  Frames(5);
  EXPECT_NEAR(splat->progress, 8, 1e-4);
  EXPECT_FLOAT_EQ(Shader(), splat->progress);
  splat->SetProgress(0);
  splat->GetHit();
  EXPECT_TRUE(Shown());
  EXPECT_GE(splat->progress, 0.01f);
  EXPECT_LE(splat->progress, 0.02f);
  // This works because the default hit just above left the splat shown; on a hidden one the count
  // below would be 0.
  splat->SetProgress(0.5f);
  splat->SetDecayProgress(0.01f);
  int shown = 0;
  for (int i = 0; i < 100 && Shown(); ++i, ++shown) Frames(1);
  // 0.5 at 0.01 a frame reaches zero after 50 frames and one more hides it. Rounding may leave a
  // trace above zero and cost another frame, hence the tolerance.
  EXPECT_NEAR(shown, 51, 1);
}

}  // namespace
}  // namespace ragdolltest
