/*
 * Checks that an empty scene runs three frames and counts them.
 */
#include <gtest/gtest.h>
#include "engine/core/GameLoop.h"
TEST(Smoke, Runs) { engine::Scene s; engine::GameLoop l(s); l.RunFrames(3); EXPECT_EQ(s.time.frameCount, 3); }
