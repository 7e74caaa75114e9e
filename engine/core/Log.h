// The engine log: every line goes to standard error, to the log file once one is set, and to
// any sinks that tests or tools add. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Error, Warning, Info };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);
  // Opens (appending) the file every later line is also written to; false if it can't.
  static bool SetFile(const std::string& path);
  static void CloseFile();
  // Standard error is on by default; tests switch it off to keep their output readable.
  static void SetStderrEnabled(bool on);
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Keeps every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace engine
