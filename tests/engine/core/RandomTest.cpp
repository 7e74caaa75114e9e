// The seedable random source and Perlin noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Perlin.h"
#include "engine/core/Random.h"

namespace enginetest {
namespace {

using engine::Random;

// A mix of every kind of draw, so a change in any of them shows.
std::vector<float> Draws(Random& r) {
  std::vector<float> out;
  // Each round adds six floats, so a full list holds 300 values.
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.Value());
    out.push_back(r.Range(-3.0f, 7.0f));
    out.push_back(static_cast<float>(r.Range(0, 100)));
    engine::Vec3 p = r.InsideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(Random, SameSeedRepeatsAndOtherSeedsDiffer) {
  Random a(42), b(42), c(43);
  std::vector<float> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(c));
  a.Seed(42);
  EXPECT_EQ(first, Draws(a));  // re-seeding starts the sequence over

  // The global source is shared state, so it is seeded again before each list.
  Random& global = Random::Global();
  global.Seed(7);
  std::vector<float> g = Draws(global);
  global.Seed(7);
  EXPECT_EQ(g, Draws(global));
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random r(1);
  std::set<int> seen;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    int k = r.Range(-2, 3);
    ASSERT_GE(k, -2);
    ASSERT_LT(k, 3);
    seen.insert(k);
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    ASSERT_LE(r.InsideUnitSphere().SqrLength(), 1.0f);
    ASSERT_LE(r.InsideUnitCircle().SqrLength(), 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // The mean of 10000 uniform draws has a standard error of about 0.003, so a tolerance of 0.02
  // leaves ample room.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  EXPECT_EQ(r.Range(5, 5), 5);  // empty ranges give their minimum
  EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(Random, UnitSphereFillsEveryDirection) {
  Random r(3);
  int octants[8] = {};
  for (int i = 0; i < 800; ++i) {
    engine::Vec3 p = r.InsideUnitSphere();
    // Each negative coordinate sets one bit, so x < 0, y >= 0, z < 0 gives 1 | 0 | 4 = 5.
    ++octants[(p.x < 0) | ((p.y < 0) << 1) | ((p.z < 0) << 2)];
  }
  // An even spread would put about 100 of the 800 points in each octant; half of that is required.
  EXPECT_GT(*std::min_element(std::begin(octants), std::end(octants)), 50);
}

TEST(Perlin, SmoothBoundedAndRepeatable) {
  // The limits start at the opposite ends of the range, so the first sample replaces both unless
  // it is itself an extreme.
  float lo = 1, hi = 0;
  // Steps of 0.37 and 0.41 land mostly between lattice points, where the noise can differ from
  // 0.5.
  for (float x = -5; x < 5; x += 0.37f) {
    for (float y = -5; y < 5; y += 0.41f) {
      float n = engine::Perlin::Noise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, engine::Perlin::Noise(x, y));
      // Checks smoothness: a shift of 0.001 in x may change the value by at most 0.01.
      ASSERT_NEAR(engine::Perlin::Noise(x + 1e-3f, y), n, 0.01f) << x << "," << y;
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
  }
  EXPECT_GT(hi - lo, 0.3f);  // it does vary
  EXPECT_FLOAT_EQ(engine::Perlin::Noise(3, -2), 0.5f);  // lattice points sit in the middle
}

}  // namespace
}  // namespace enginetest
