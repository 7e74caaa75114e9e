// Logger: the line format, the threshold, and the plain engine-log lines.
#include "game/core/Logger.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/core/LogClock.h"

namespace gametest {
namespace {

using engine::LogLevel;
using game::Logger;

// Holds in any test order, because the tests that change the threshold do so under a
// FixedLogClock, which puts the old value back.
TEST(Logger, StartsAtThresholdThree) { EXPECT_EQ(Logger::logLevel, 3); }

TEST(Logger, StampsEachLineWithTheLocalTime) {
  FixedLogClock clock;
  engine::LogCapture log;
  Logger::Wrn("Audio clips are empty");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text, "2024-03-05 14:03:07.250 - Audio clips are empty");
  EXPECT_EQ(Logger::Format({2024, 1, 2, 3, 4, 5, 6}, "x"), "2024-01-02 03:04:05.006 - x");  // zero padded
}

// True when `text` has a digit wherever `shape` has a 'd' and the same character elsewhere.
bool HasShape(const std::string& text, const std::string& shape) {
  // The length check comes first, so the loop can index both strings by the same position.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
    if (!ok) return false;
  }
  return true;
}

TEST(Logger, SystemClockGivesTheSameShape) {
  engine::LogCapture log;
  // The real clock is in use here, so only the shape of the stamp can be checked, not its digits.
  Logger::Inf("hello");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(HasShape(log.lines()[0].text, "dddd-dd-dd dd:dd:dd.ddd - hello")) << log.lines()[0].text;
}

struct LevelCase {
  int logLevel;
  std::vector<std::string> printed;  // severity letter and engine level of each line written
};
// Labels a failing case by its threshold in GoogleTest's output.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "logLevel " << c.logLevel; }

class Threshold : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Threshold, PrintsOnlyWhatIsAboveIt) {
  FixedLogClock clock;
  // Set after the clock guard has saved the old threshold, so it is restored even when an
  // assertion ends the test early.
  Logger::logLevel = GetParam().logLevel;
  engine::LogCapture log;
  Logger::Err("E");
  Logger::Wrn("W");
  Logger::Inf("I");
  Logger::Dbg("D");
  std::vector<std::string> printed;
  for (auto& l : log.lines()) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    ASSERT_EQ(l.text.rfind(FixedLogClock::kStamp, 0), 0u) << l.text;
    const char* level = l.level == LogLevel::Error ? "error" : l.level == LogLevel::Warning ? "warning" : "info";
    // Each message is a single letter, so the last character tells which call wrote the line.
    // Debug lines reach the engine log at info level.
    printed.push_back(l.text.substr(l.text.size() - 1) + " " + level);
  }
  EXPECT_EQ(printed, GetParam().printed);
}

// Each step of the threshold adds one severity, from none at 0 to all four at 4; the starting
// value of 3 leaves out only debug lines.
INSTANTIATE_TEST_SUITE_P(Cases, Threshold,
                         ::testing::Values(LevelCase{0, {}}, LevelCase{1, {"E error"}},
                                           LevelCase{2, {"E error", "W warning"}},
                                           LevelCase{3, {"E error", "W warning", "I info"}},
                                           LevelCase{4, {"E error", "W warning", "I info", "D info"}}));

TEST(Logger, PlainLinesSkipTheStampAndTheThreshold) {
  FixedLogClock clock;
  // A threshold of 0 silences the four stamped calls, yet the plain line must still appear.
  Logger::logLevel = 0;
  engine::LogCapture log;
  Logger::Plain("Loading banner ad.");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[0].text, "Loading banner ad.");
}

}  // namespace
}  // namespace gametest
