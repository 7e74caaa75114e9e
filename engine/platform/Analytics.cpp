/*
 * Records analytics events through one replaceable recorder, by default a file that gains one JSON
 * line per event. Instance creates that default on first use, and SetInstance swaps recorders and
 * hands back the old one.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

std::unique_ptr<IAnalytics>& Installed() {
  static std::unique_ptr<IAnalytics> installed;
  return installed;
}

std::string UtcTimestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Seconds and milliseconds come from the same reading of the clock, so they agree; 7 ms prints
  // as ".007Z".
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(millis));
  return out;
}

}  // namespace

IAnalytics& Analytics::Instance() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<FileAnalytics>();
  return *installed;
}

// The result is null if nothing was installed yet. Passing that null back later is valid: Instance
// then makes a new file recorder.
std::unique_ptr<IAnalytics> Analytics::SetInstance(std::unique_ptr<IAnalytics> analytics) {
  std::unique_ptr<IAnalytics> previous = std::move(Installed());
  Installed() = std::move(analytics);
  return previous;
}

std::string FileAnalytics::ToJsonLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json line;
  line["time"] = UtcTimestamp();
  line["event"] = event.name;
  // Starting from an object makes an event without parameters write {} rather than null. A
  // repeated parameter name keeps its last value.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : event.parameters) {
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  line["parameters"] = std::move(params);
  // Names come from content and may hold anything; never let one stop the line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalytics::Record(const AnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  std::string path = path_.empty() ? DataFile(Analytics::kFileName) : path_;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << ToJsonLine(event) << '\n';
  // Flushing before the test brings write errors to light, not only a failed open. The warning is
  // given once per recorder.
  out.flush();
  if (!out && !reportedFailure_) {
    reportedFailure_ = true;
    Log::Write(LogLevel::Warning, "Cannot write analytics events to " + path);
  }
}

ScopedRecordingAnalytics::ScopedRecordingAnalytics() {
  auto recorder = std::make_unique<RecordingAnalytics>();
  // The pointer is taken before ownership moves to Analytics. Nested scopes must end in reverse
  // order, or the wrong recorder is restored.
  recorder_ = recorder.get();
  previous_ = Analytics::SetInstance(std::move(recorder));
}

ScopedRecordingAnalytics::~ScopedRecordingAnalytics() { Analytics::SetInstance(std::move(previous_)); }

}  // namespace engine
