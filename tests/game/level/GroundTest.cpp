/*
 * Ground pieces from test templates are checked for where their blood splats sit, which edges they
 * report and how they show impacts and grinding. Splats are children of the piece, hidden on the
 * first frame and shown again when blood lands near them. Impacts draw on a pool of particle
 * effects that grows when its effects are busy, while grinding switches a single effect on and
 * off. Frames run between the calls because hiding, finishing and switching off take place there.
 */
#include <gtest/gtest.h>

#include "game/level/Ground.h"
#include "game/ragdoll/BloodSplat.h"
#include "tests/game/level/LevelTestScene.h"

using namespace game;

namespace {

class GroundTest : public game::testing::LevelTestScene {
 protected:
  Ground* Piece(const char* id, engine::Vec3 at) {
    engine::GameObject* o = Make(id, at);
    return o ? o->GetComponent<Ground>() : nullptr;
  }
  // World positions in list order, which the expected values below depend on.
  static std::vector<engine::Vec3> SplatPositions(const Ground& g) {
    std::vector<engine::Vec3> out;
    for (auto& s : g.splats) out.push_back(s->transform().position());
    return out;
  }
  static int ActiveEffects(const Ground& g) {
    int n = 0;
    // Finished effects stay in the pool, so its size can exceed this count.
    for (auto& ps : g.impactParticles) n += ps->isPlaying() ? 1 : 0;
    return n;
  }
};

TEST_F(GroundTest, SplatsGoCornerFirstThenAlongTheTopWithoutPassingTheEnd) {
  // Made at the template's pose (the origin), then moved: the splats follow as children.
  Ground* g = Piece("slab", {2, 1, 0});
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->width, 3.5f);
  EXPECT_FLOAT_EQ(g->height, 1.0f);
  // Half the width is 1.75 and half the height 0.5, so the top lies at 1 + 0.5. After the right
  // and left corners the row steps by 1 from the left: -0.75, 0.25, 1.25. The next, 2.25, would
  // pass 1.75.
  std::vector<engine::Vec3> expected = {{2 + 1.75f, 1.5f, 0}, {2 - 1.75f, 1.5f, 0}, {2 - 0.75f, 1.5f, 0},
                                        {2 + 0.25f, 1.5f, 0}, {2 + 1.25f, 1.5f, 0}};
  auto got = SplatPositions(*g);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << i;
  }
  for (auto& s : g->splats) {
    EXPECT_EQ(s->sr->sortingOrder, 4);
    float z = s->transform().eulerAngles().z;
    EXPECT_TRUE(z >= -1e-3f && z <= 360.001f) << z;
  }
}

TEST_F(GroundTest, AZeroGapLeavesEveryEdgeBare) {
  Ground* g = Piece("block", {});
  ASSERT_NE(g, nullptr);
  // A step of 0 would never reach the end of the edge, so the piece gets no splats at all, not
  // even at a corner.
  EXPECT_TRUE(g->splats.empty());
}

TEST_F(GroundTest, SplatsAreHiddenOnTheFirstFrameAndTheNearestGrowsTheEarlierOnATie) {
  Ground* g = Piece("slab", {});
  Frames(1);
  for (auto& s : g->splats) EXPECT_FALSE(s->gameObject().activeSelf());
  // Halfway between the two leftmost top splats (indices 1 and 2).
  g->AddSplatAt({-1.25f, 0.5f, 0});
  // The splats sit at x -1.75 and -0.75, both 0.5 from the point, so list order decides.
  EXPECT_TRUE(g->splats[1]->gameObject().activeSelf());
  EXPECT_GT(g->splats[1]->progress, 0);
  EXPECT_FALSE(g->splats[2]->gameObject().activeSelf());
  EXPECT_EQ(g->splats[2]->progress, 0);
}

TEST_F(GroundTest, EdgesFollowThePieceAtItsActualScale) {
  Ground* g = Piece("block", {10, 0, 0});
  // Half the size is 2 by 1, giving 10 - 2 = 8. At scale (2, 3) it becomes 4 by 3, and after the
  // move the bottom is 5 - 3 = 2. The edges must follow the transform as it is at the call.
  EXPECT_FLOAT_EQ(g->GetLeftEdge(), 8);
  EXPECT_FLOAT_EQ(g->GetRightEdge(), 12);
  EXPECT_FLOAT_EQ(g->GetTopEdge(), 1);
  EXPECT_FLOAT_EQ(g->GetBottomEdge(), -1);
  // A level that scales the piece gets the edges it draws.
  g->transform().SetLocalScale({2, 3, 1});
  EXPECT_FLOAT_EQ(g->GetLeftEdge(), 6);
  EXPECT_FLOAT_EQ(g->GetRightEdge(), 14);
  EXPECT_FLOAT_EQ(g->GetTopEdge(), 3);
  EXPECT_FLOAT_EQ(g->GetBottomEdge(), -3);
  g->transform().SetPosition({0, 5, 0});
  EXPECT_FLOAT_EQ(g->GetLeftEdge(), -4);
  EXPECT_FLOAT_EQ(g->GetBottomEdge(), 2);
}

TEST_F(GroundTest, ImpactEffectsPoolGrowsUnderLoadAndReusesAFinishedOne) {
  Ground* g = Piece("slab", {});
  Frames(1);
  // The three hits come without a frame between them, so no effect has finished and a new one is
  // needed for the second and third.
  for (int i = 0; i < 3; ++i) g->TakeImpactDemage({float(i), 0.5f, 0}, {0, 1, 0}, 5);
  ASSERT_EQ(g->impactParticles.size(), 3u);
  EXPECT_EQ(ActiveEffects(*g), 3);
  // Turned so its cone (the object's up) points along the normal.
  EXPECT_NEAR(g->impactParticles[0]->transform().eulerAngles().z, 0, 1e-3);
  Frames(60);
  EXPECT_EQ(ActiveEffects(*g), 0);
  g->TakeImpactDemage({1, -0.5f, 0}, {1, 0, 0}, 5);
  EXPECT_EQ(g->impactParticles.size(), 3u);
  EXPECT_TRUE(g->impactParticles[0]->isPlaying());
  engine::Vec3 p = g->impactParticles[0]->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, -0.5f, 1e-4);
  // Turning up (0, 1) onto the normal (1, 0) takes -90 degrees; adding 360 before fmod makes that
  // 270.
  float z = g->impactParticles[0]->transform().eulerAngles().z;
  EXPECT_NEAR(std::fmod(z + 360, 360.0f), 270, 1e-3);
}

TEST_F(GroundTest, WithoutImpactTemplateAnImpactShowsNothing) {
  Ground* g = Piece("block", {});
  g->TakeImpactDemage({}, {0, 1, 0}, 5);
  EXPECT_TRUE(g->impactParticles.empty());
}

TEST_F(GroundTest, GrindingKeepsTheEffectOnAndItGoesOutInTheFirstFrameWithout) {
  Ground* g = Piece("slab", {});
  Frames(1);
  ASSERT_TRUE(g->continuousDemageParticles);
  // The reference holds throughout, since the effect is switched on and off and not made anew.
  engine::GameObject& effect = g->continuousDemageParticles->gameObject();
  EXPECT_FALSE(effect.activeSelf());
  for (int i = 0; i < 5; ++i) {
    g->TakeContinuousDemage({0.5f, 0.5f, 0}, {0, 1, 0}, 1);
    Frames(1);
    EXPECT_TRUE(effect.activeSelf()) << i;
  }
  EXPECT_NEAR(effect.transform().position().x, 0.5f, 1e-4);
  Frames(1);
  EXPECT_FALSE(effect.activeSelf());
}

}  // namespace

TEST_F(GroundTest, AnEffectTemplateWithoutParticlesLeavesNoObjectsBehind) {
  Ground* g = Piece("slab_bad_effect", {});
  Frames(1);
  // Counted after the first frame. An effect object kept without particles would raise the number
  // with each hit.
  int before = g->transform().childCount();
  for (int i = 0; i < 5; ++i) g->TakeImpactDemage({float(i), 0.5f, 0}, {0, 1, 0}, 5);
  g->TakeContinuousDemage({0, 0.5f, 0}, {0, 1, 0}, 1);
  Frames(1);
  EXPECT_TRUE(g->impactParticles.empty());
  EXPECT_EQ(g->transform().childCount(), before);
}
