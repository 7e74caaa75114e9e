// A tool, not a test: plays the whole game headless under seeded random input for as long as
// asked and prints what it did and anything that went wrong. A run long enough to go round
// every level also checks that it entered each one and placed every item the menus offer.
//
//   RAGDOLL_SOAK_SECONDS=1800 RAGDOLL_SOAK_SEED=7 ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='SoakTool.*'
//
// Game seconds default to 600 and the seed to 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/game/soak/SoakRun.h"

TEST(SoakTool, DISABLED_Run) {
  const char* seconds = std::getenv("RAGDOLL_SOAK_SECONDS");
  const char* seed = std::getenv("RAGDOLL_SOAK_SEED");
  soak::SoakRun run(seed ? static_cast<uint32_t>(std::stoul(seed)) : 1u);
  ASSERT_TRUE(run.started());
  const soak::SoakReport& report = run.Run(seconds ? std::stof(seconds) : 600.0f);
  std::cout << report.Summary() << "\n";
  EXPECT_TRUE(report.faults.empty());
  if (report.levelsEntered >= static_cast<int>(report.levelsOffered.size())) {
    EXPECT_TRUE(report.Unreached().empty());
  }
}
