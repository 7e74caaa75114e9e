// Collider shapes: concave polygons, bad shapes, bounds and closest points.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Vec2;

// An L: a 2 x 2 square with its top right quarter missing.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(PhysicsDecomposition, PiecesAreConvexSmallAndCoverTheArea) {
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 0.4f : 1.0f, a = i * engine::kPi / 5;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<Vec2> circle;
  for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * engine::kPi / 10), std::sin(i * engine::kPi / 10)});
  std::vector<Vec2> clockwiseL(kL.rbegin(), kL.rend());
  for (const std::vector<Vec2>* poly : std::initializer_list<const std::vector<Vec2>*>{&kL, &clockwiseL, &star, &circle}) {
    auto pieces = engine::physics::DecomposeConvex(*poly, 8);
    ASSERT_FALSE(pieces.empty());
    float area = 0;
    for (const auto& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_GT(engine::physics::SignedArea(p), 0.0f);
      for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        EXPECT_GE(Vec2::Cross(b - a, c - b), -1e-5f);
      }
      area += engine::physics::SignedArea(p);
    }
    EXPECT_NEAR(area, std::fabs(engine::physics::SignedArea(*poly)), 1e-4f);
  }
  EXPECT_TRUE(engine::physics::DecomposeConvex({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::physics::DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).empty());
  EXPECT_TRUE(engine::physics::DecomposeConvex({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty()) << "crosses itself";
}

// A straight side with notches hanging from it (a launcher's grip and handle): the corners
// along the side are in a line. Turned, mirrored and moved, rounding puts them a hair either
// side of it; the outline still splits whole.
TEST(PhysicsDecomposition, CornersInARowSplitAtAnyTurn) {
  const std::vector<Vec2> launcher = {{-0.754f, 0.078f}, {0.572f, 0.078f},  {0.572f, -0.078f}, {0.026f, -0.078f},
                                      {0.0f, -0.247f},   {-0.091f, -0.247f}, {-0.091f, -0.078f}, {-0.26f, -0.078f},
                                      {-0.286f, -0.221f}, {-0.377f, -0.221f}, {-0.351f, -0.078f}, {-0.754f, -0.078f}};
  const float whole = std::fabs(engine::physics::SignedArea(launcher));
  int failed = 0;
  for (float mirror : {1.0f, -1.0f}) {
    for (int step = 0; step < 3600; ++step) {
      float a = step * 0.1f * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
      std::vector<Vec2> turned;
      // Off the body's centre, as on a child object.
      for (Vec2 p : launcher) turned.push_back({c * p.x * mirror - s * p.y + 3.7f, s * p.x * mirror + c * p.y - 1.3f});
      float area = 0;
      for (const auto& piece : engine::physics::DecomposeConvex(turned, 8)) area += engine::physics::SignedArea(piece);
      if (std::fabs(area - whole) > 1e-4f) ++failed;
    }
  }
  EXPECT_EQ(failed, 0);
}

TEST_F(PhysicsTest, ConcavePolygonCollidesAsItsOutline) {
  engine::GameObject* o = Object("L", {0, 0});
  auto* poly = o->AddComponent<engine::PolygonCollider2D>();
  poly->SetPoints(kL);
  EXPECT_EQ(physics.OverlapPoint({0.5f, 1.5f}), poly);
  EXPECT_EQ(physics.OverlapPoint({1.5f, 0.5f}), poly);
  EXPECT_EQ(physics.OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch is empty";
  EXPECT_GE(poly->fixtures().size(), 2u);
  engine::Bounds b = poly->bounds();
  EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, BadShapesAreLoggedAndCollideWithNothing) {
  engine::LogCapture log;
  engine::GameObject* line = Object("Line", {0, 0});
  line->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}});
  engine::GameObject* flat = Object("Flat", {5, 0});
  flat->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  engine::GameObject* dot = Object("Dot", {10, 0});
  dot->AddComponent<engine::BoxCollider2D>()->SetSize({0, 0});
  Steps(2);
  EXPECT_TRUE(log.Contains("PolygonCollider2D on 'Line' has fewer than three points"));
  EXPECT_TRUE(log.Contains("PolygonCollider2D on 'Flat' has no area"));
  EXPECT_TRUE(log.Contains("BoxCollider2D on 'Dot' has a size of zero"));
  EXPECT_TRUE(physics.OverlapCircleAll({5, 0}, 20, engine::LayerMask::Everything()).empty());
}

TEST_F(PhysicsTest, ClosestPointAndBoundsFollowScaleAndOffset) {
  engine::GameObject* o = Object("Wide", {1, 0});
  o->transform().SetLocalScale({2, 1, 1});
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetOffset({0.5f, 0});
  // Local x 0..1 with the offset, doubled, from x = 1: world x 1..3.
  engine::Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max().x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 0.5f, 1e-4f);
  Vec2 c = box->ClosestPoint({6, 0});
  EXPECT_NEAR(c.x, 3.0f, 0.02f);
  EXPECT_NEAR(c.y, 0.0f, 0.02f);
  EXPECT_EQ(box->ClosestPoint({2, 0.1f}), Vec2(2, 0.1f)) << "inside";
  EXPECT_EQ(box->attachedRigidbody(), nullptr);

  o->transform().SetLocalScale({1, 1, 1});
  EXPECT_NEAR(box->bounds().max().x, 2.0f, 1e-4f) << "rebuilt after the scale change";
}

TEST_F(PhysicsTest, CircleGrowsWithTheLargerScale) {
  engine::GameObject* o = Object("Ball", {0, 0});
  o->transform().SetLocalScale({1, 3, 1});
  auto* c = o->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(0.5f);
  EXPECT_NEAR(c->bounds().size().x, 3.0f, 1e-4f);
}

// A collider added to a body that was just moved, and read before any step, sits where its
// object now is, not where the body last was.
TEST_F(PhysicsTest, AColliderAddedAfterAMoveIsBuiltWhereTheObjectIs) {
  engine::GameObject* o = Object("Moved", {0, 0});
  Body(o);
  Steps(1);
  o->transform().SetPosition({500, 20, 0});
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  ASSERT_NE(box->attachedRigidbody(), nullptr);  // builds the fixture without a step
  Steps(1);
  EXPECT_NEAR(box->bounds().center.x, 500, 0.05f);
  EXPECT_EQ(physics.OverlapPoint({500, 20 - 0.1f}, engine::LayerMask::Everything()), box);
}

}  // namespace
}  // namespace enginetest
