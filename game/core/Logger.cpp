/*
 * Filters messages by severity, stamps them and passes them to the engine log. The four severity
 * methods compare logLevel with their own threshold and meet in Write, which picks the time
 * source; Plain goes around both.
 */
#include "game/core/Logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace game {

namespace {
void Write(engine::LogLevel level, std::string_view msg) {
  LocalTime t = Logger::now ? Logger::now() : Logger::SystemLocalTime();
  engine::Log::Write(level, Logger::Format(t, msg));
}
}  // namespace

void Logger::Err(std::string_view msg) {
  if (logLevel > 0) Write(engine::LogLevel::Error, msg);
}

void Logger::Wrn(std::string_view msg) {
  if (logLevel > 1) Write(engine::LogLevel::Warning, msg);
}

// At the default level of 3 this still prints, while Dbg, which needs more than 3, doesn't.
void Logger::Inf(std::string_view msg) {
  if (logLevel > 2) Write(engine::LogLevel::Info, msg);
}

// The engine log has no debug severity; debug lines go out as info.
void Logger::Dbg(std::string_view msg) {
  if (logLevel > 3) Write(engine::LogLevel::Info, msg);
}

void Logger::Plain(std::string_view msg) { engine::Log::Write(engine::LogLevel::Info, msg); }

std::string Logger::Format(const LocalTime& t, std::string_view msg) {
  // With a four-digit year the stamp takes 26 characters, and snprintf would cut a longer one to
  // fit.
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d - ", t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.millisecond);
  std::string line(stamp);
  line.append(msg);
  return line;
}

LocalTime Logger::SystemLocalTime() {
  // Read once, so the seconds and the milliseconds belong to the same instant.
  auto clock = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(clock);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&secs, &tm);  // the reentrant form: callbacks of platform services log from other threads
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

}  // namespace game
