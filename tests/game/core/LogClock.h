// Fixes the Logger's clock, and its threshold, for the life of a test.
#pragma once

#include "game/core/Logger.h"

namespace gametest {

class FixedLogClock {
 public:
  static constexpr game::LocalTime kTime{2024, 3, 5, 14, 3, 7, 250};
  static constexpr const char* kStamp = "2024-03-05 14:03:07.250 - ";

  FixedLogClock() : savedNow_(game::Logger::now), savedLevel_(game::Logger::logLevel) {
    game::Logger::now = [] { return kTime; };
  }
  ~FixedLogClock() {
    game::Logger::now = savedNow_;
    game::Logger::logLevel = savedLevel_;
  }
  FixedLogClock(const FixedLogClock&) = delete;
  FixedLogClock& operator=(const FixedLogClock&) = delete;

 private:
  game::LocalTime (*savedNow_)();
  int savedLevel_;
};

}  // namespace gametest
