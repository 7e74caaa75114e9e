// Authored curves: Hermite segments between keys, clamped outside them.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace enginetest {
namespace {

using engine::AnimationCurve;

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  std::vector<std::pair<float, float>> samples;  // time, value
};
// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// As an outgoing tangent it makes the curve hold a key's value until the next key's time: 1 at
// 0.99, then 3 at 1.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A key is time, value, incoming tangent, outgoing tangent. In TangentsBendTheSegment both values
// are 0, so the middle comes from the slopes alone: 0.125 * 4 - 0.125 * -4 = 1.
const CurveCase kCases[] = {
    {"LinearAndClampedOutside", AnimationCurve::Linear(0, 0, 1, 10), {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {3, 10}}},
    {"EaseInOutIsSmoothStep",
     AnimationCurve::EaseInOut(0, 0, 1, 1),
     {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
    {"TangentsBendTheSegment", AnimationCurve({{0, 0, 0, 4}, {1, 0, -4, 0}}), {{0.5f, 1}, {0, 0}, {1, 0}}},
    // Tangents are slopes per unit of time, so a two-second segment scales them by two.
    {"TangentsScaleWithSegmentLength", AnimationCurve({{2, 1, 0, 2}, {4, 5, 2, 0}}), {{2.5f, 2}, {3, 3}, {3.5f, 4}}},
    {"InfiniteTangentSteps", AnimationCurve({{0, 1, 0, kInf}, {1, 3, 0, 0}}), {{0.99f, 1}, {1, 3}}},
    {"ConstantCurve", AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.3f, 3}, {2, 3}}},
    {"SingleKey", AnimationCurve({{1, 7, 0, 0}}), {{0, 7}, {5, 7}}},
    {"EmptyCurve", AnimationCurve(), {{0, 0}, {1, 0}}},
    {"KeysGivenOutOfOrder", AnimationCurve({{1, 10, 10, 10}, {0, 0, 10, 10}}), {{0.25f, 2.5f}}},
};

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, GivesTheAuthoredValues) {
  for (auto [t, v] : GetParam().samples) EXPECT_NEAR(GetParam().curve.Evaluate(t), v, 1e-5f) << "t=" << t;
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveEvaluate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// Keys arrive as 2, 0, 1, so the last one has to be inserted between the others.
TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve c;
  c.AddKey({2, 20, 10, 10});
  c.AddKey({0, 0, 10, 10});
  c.AddKey({1, 10, 10, 10});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[2].time, 2);
  EXPECT_FLOAT_EQ(c.duration(), 2);
  // Lies between the keys at 1 and 2, with slope 10 at both ends: 10 + 0.5 * 10 = 15.
  EXPECT_NEAR(c.Evaluate(1.5f), 15, 1e-5f);
}

}  // namespace
}  // namespace enginetest
