#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  // Tests read log lines through LogCapture; keep the terminal for gtest's own report.
  engine::Log::SetStderrEnabled(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
