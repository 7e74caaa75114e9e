// A bounded run of the whole game under random player input; the tool in tests/tools runs the
// same for as long as asked.
#include <gtest/gtest.h>

#include "tests/game/soak/SoakRun.h"

TEST(Soak, TwoMinutesOfRandomPlayLeaveNoFault) {
  soak::SoakRun run(20270101);
  ASSERT_TRUE(run.started());
  const soak::SoakReport& report = run.Run(120.0f);
  std::cout << report.Summary() << "\n";
  EXPECT_TRUE(report.faults.empty()) << report.Summary();
  EXPECT_GE(report.levelsEntered, 2);
  EXPECT_GT(report.spawns, 0);
  EXPECT_LT(report.peakRssKb, 3u * 1024 * 1024);
}
