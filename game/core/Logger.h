// The game's logging front end: four severities under one threshold, each line stamped with
// the local time. Everything goes out through the engine log.
#pragma once

#include <string>
#include <string_view>

namespace game {

struct LocalTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Logger {
 public:
  // Lines print when logLevel is above: 0 for Err, 1 for Wrn, 2 for Inf, 3 for Dbg.
  static inline int logLevel = 3;
  // Where line stamps come from; tests swap it for a fixed time.
  static inline LocalTime (*now)() = nullptr;  // null: the system's local time

  static void Err(std::string_view msg);
  static void Wrn(std::string_view msg);
  static void Inf(std::string_view msg);
  static void Dbg(std::string_view msg);
  // Straight to the engine log at info, without stamp or threshold.
  static void Plain(std::string_view msg);

  // "yyyy-MM-dd HH:mm:ss.fff - msg"
  static std::string Format(const LocalTime& t, std::string_view msg);
  static LocalTime SystemLocalTime();
};

}  // namespace game
