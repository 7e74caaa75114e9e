// Vector, angle and colour helpers.
#include "game/core/Extensions.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace gametest {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using game::Extensions;

// Compares per component and labels the axis that failed. The default tolerance suits unit
// vectors; the tests on degrees pass 1e-4, since float rounding grows with values in the hundreds.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

TEST(Extensions, WithReplacesOnlyTheGivenComponents) {
  Vec3 v{1, 2, 3};
  EXPECT_EQ(Extensions::With(v), v);
  EXPECT_EQ(Extensions::With(v, std::nullopt, 5.0f), (Vec3{1, 5, 3}));
  EXPECT_EQ(Extensions::With(v, 7.0f, std::nullopt, 0.0f), (Vec3{7, 2, 0}));
  EXPECT_EQ(Extensions::With(v, 4.0f, 5.0f, 6.0f), (Vec3{4, 5, 6}));
}

TEST(Extensions, DirectionToIsAUnitVectorOrZero) {
  // The difference is (3, 4, 0) with length 5, which gives 0.6 and 0.8.
  ExpectNear(Extensions::DirectionTo(Vec3{1, 1, 1}, Vec3{4, 5, 1}), {0.6f, 0.8f, 0});
  EXPECT_EQ(Extensions::DirectionTo(Vec3{2, 3, 4}, Vec3{2, 3, 4}), Vec3{});
  EXPECT_EQ(Extensions::DirectionTo(Vec3{0, 0, 0}, Vec3{1e-5f, 0, 0}), Vec3{});  // 1e-5 apart counts as none
  // Together with the line above this brackets the cutoff: 1e-5 apart gives zero, 1e-4 apart still
  // gives a full unit vector.
  ExpectNear(Extensions::DirectionTo(Vec3{0, 0, 0}, Vec3{0, 0, 1e-4f}), {0, 0, 1});

  Vec2 d = Extensions::DirectionTo(Vec2{0, 0}, Vec2{-3, 4});
  EXPECT_NEAR(d.x, -0.6f, 1e-6f);
  EXPECT_NEAR(d.y, 0.8f, 1e-6f);
  EXPECT_EQ(Extensions::DirectionTo(Vec2{1, 1}, Vec2{1, 1}), Vec2{});
}

TEST(Extensions, DirectionBetweenTransformsUsesWorldPositions) {
  engine::Scene scene;
  auto& parent = scene.CreateObject("Parent")->transform();
  parent.SetLocalPosition({10, 0, 0});
  auto& a = scene.CreateObject("A", &parent)->transform();
  auto& b = scene.CreateObject("B")->transform();
  a.SetLocalPosition({0, 0, 0});  // at (10, 0) in the world
  b.SetLocalPosition({10, 5, 0});
  // In world space a is (10, 0, 0) and b is (10, 5, 0), so the direction is straight up. Local
  // positions would give a slanted one, because a's own offset is zero.
  ExpectNear(Extensions::DirectionTo(a, b), {0, 1, 0});
  EXPECT_EQ(Extensions::DirectionTo(a, a), Vec3{});
}

struct AngleCase {
  Vec2 direction;
  float angle;
};
// GoogleTest finds this by argument lookup and names a failing case by its direction instead of
// dumping raw bytes.
void PrintTo(const AngleCase& c, std::ostream* os) { *os << "(" << c.direction.x << ", " << c.direction.y << ")"; }

class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, AreInZeroTo360) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(Extensions::GetAngle(c.direction), c.angle, 1e-4f);
  EXPECT_NEAR(Extensions::GetXYAngle(Vec3{c.direction.x, c.direction.y, 9}), c.angle, 1e-4f);  // z is ignored
}

// The lower half must come out as 180 to 360, not as negative angles: (0, -1) is 270, not -90. The
// (-2, -2) and (3, 3) cases show that length has no influence.
INSTANTIATE_TEST_SUITE_P(Cases, Angles,
                         ::testing::Values(AngleCase{{1, 0}, 0}, AngleCase{{0, 1}, 90}, AngleCase{{-1, 0}, 180},
                                           AngleCase{{0, -1}, 270}, AngleCase{{1, -1}, 315},
                                           AngleCase{{-2, -2}, 225}, AngleCase{{3, 3}, 45}));

TEST(Extensions, WithZAngleOfFacesTheDirectionPlusOffset) {
  Vec3 euler{10, 20, 30};
  // The direction (0, 1, 0) has angle 90, and 90 - 90 = 0 replaces the old z of 30 while x and y
  // stay.
  ExpectNear(Extensions::WithZAngleOf(euler, {0, 1, 0}, -90.0f), {10, 20, 0}, 1e-4f);
  EXPECT_EQ(Extensions::WithZAngleOf(euler, {0, 1, 0}), euler);  // no offset: unchanged
  // An explicit offset of 0 is not the same as leaving it out: here z is replaced by 180, above it
  // stays 30.
  ExpectNear(Extensions::WithZAngleOf(euler, {-1, 0, 7}, 0.0f), {10, 20, 180}, 1e-4f);
  // A negative angle wraps before the offset is added.
  ExpectNear(Extensions::WithZAngleOf(euler, {1, -1, 0}, -90.0f), {10, 20, 225}, 1e-4f);
}

TEST(Extensions, RandomDirectionDrawsXThenYFromTheGameSource) {
  engine::Random::Global().Seed(11);
  // A second generator with the same seed runs in step with the global one. An extra draw, or y
  // drawn before x, would make the pairs differ from the first iteration on.
  engine::Random same(11);
  int quadrants[4] = {};
  for (int i = 0; i < 200; ++i) {
    Vec2 d = Extensions::RandomDirection({5, 5});
    float x = same.Range(-1.0f, 1.0f);
    float y = same.Range(-1.0f, 1.0f);
    Vec2 expected = Vec2{x, y}.Normalized();
    ASSERT_NEAR(d.x, expected.x, 1e-6f);
    ASSERT_NEAR(d.y, expected.y, 1e-6f);
    ASSERT_NEAR(d.Length(), 1, 1e-5f);
    // Bit 0 is set for negative x and bit 1 for negative y, giving an index from 0 to 3. With 200
    // draws each quadrant gets about 50, so the bar of 20 leaves wide room.
    ++quadrants[(d.x < 0) | ((d.y < 0) << 1)];
  }
  for (int q : quadrants) EXPECT_GT(q, 20);
}

TEST(Extensions, ToHexWritesRgbaAsUppercaseBytes) {
  EXPECT_EQ(Extensions::ToHex(Color(1, 0, 0, 1)), "#FF0000FF");
  EXPECT_EQ(Extensions::ToHex(Color::FromRgba8(0x12, 0x34, 0xAB, 0xCD)), "#1234ABCD");
  EXPECT_EQ(Extensions::ToHex(Color(0, 0, 0, 0)), "#00000000");
  // 2 clamps to FF, -1 clamps to 00, and 0.2 * 255 = 51, which is 33 in hex.
  EXPECT_EQ(Extensions::ToHex(Color(2, -1, 0.2f, 1)), "#FF0033FF");  // out of range clamps
}

}  // namespace
}  // namespace gametest
