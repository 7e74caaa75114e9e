// The clamped linear remap, with the ranges the game uses.
#include "game/core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace gametest {
namespace {

struct RemapCase {
  float value, min, max, floor, ceil;
  float expected;
};
void PrintTo(const RemapCase& c, std::ostream* os) {
  *os << c.value << " in [" << c.min << ", " << c.max << "] -> [" << c.floor << ", " << c.ceil << "]";
}

class InterpolateValue : public ::testing::TestWithParam<RemapCase> {};

TEST_P(InterpolateValue, MapsAndClamps) {
  const RemapCase& c = GetParam();
  float r = game::Utils::InterpolateValue(c.value, c.min, c.max, c.floor, c.ceil);
  EXPECT_FALSE(std::isnan(r));
  EXPECT_NEAR(r, c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolateValue,
                         ::testing::Values(RemapCase{5.5f, 1, 10, 0, 0.7f, 0.35f},     // hit-sound volume
                                           RemapCase{5.5f, 1, 10, 0.2f, 0.7f, 0.45f},  // the louder variant
                                           RemapCase{29, 8, 50, 0, 10, 5},             // blood particles
                                           RemapCase{0, 1, 10, 0, 0.7f, 0},            // below min: floor
                                           RemapCase{1, 1, 10, 0.2f, 0.7f, 0.2f},
                                           RemapCase{10, 1, 10, 0.2f, 0.7f, 0.7f},
                                           RemapCase{99, 1, 10, 0, 0.7f, 0.7f},  // above max: ceil
                                           RemapCase{5.5f, 1, 10, 1, 0, 0.5f},   // floor above ceil runs down
                                           RemapCase{3, 2, 2, 0.4f, 0.9f, 0.4f},  // no range: floor, not NaN
                                           RemapCase{1, 2, 2, 0.4f, 0.9f, 0.4f}));

}  // namespace
}  // namespace gametest
