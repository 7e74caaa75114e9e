// Analytics events: a name with no parameter, one text or number parameter, or a list.
//
// The game logs through Analytics::Instance(). The desktop form appends one JSON line per
// event to a file in the data folder; tests install a RecordingAnalytics and inspect it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Event and parameter names the analytics service predefines.
namespace analytics {
inline constexpr const char* kEventAppOpen = "app_open";
inline constexpr const char* kEventScreenView = "screen_view";
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kEventSelectItem = "select_item";
inline constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kEventUnlockAchievement = "unlock_achievement";
inline constexpr const char* kEventShare = "share";
inline constexpr const char* kParameterCharacter = "character";
inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterItemName = "item_name";
inline constexpr const char* kParameterScreenName = "screen_name";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParameterScore = "score";
}  // namespace analytics

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;

  void LogEvent(const std::string& name) { Record({name, {}}); }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    Record({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, const char* value) {
    Record({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, int value) {
    Record({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    Record({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, double value) {
    Record({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Record({name, std::move(parameters)});
  }
};

class Analytics {
 public:
  // The installed form; a FileAnalytics writing to the data folder until one is set.
  static IAnalytics& Instance();
  // Installs `analytics` (nullptr: back to the file form) and returns the previous one.
  static std::unique_ptr<IAnalytics> SetInstance(std::unique_ptr<IAnalytics> analytics);
  static constexpr const char* kFileName = "analytics.jsonl";
};

// Appends {"time":..., "event":..., "parameters":{...}} lines to a file, opened per event
// so that the folder may move between events in tests.
class FileAnalytics : public IAnalytics {
 public:
  // Empty path: the data folder's analytics file, looked up on each event.
  explicit FileAnalytics(std::string path = "") : path_(std::move(path)) {}
  void Record(const AnalyticsEvent& event) override;
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  std::string path_;
  std::mutex mutex_;
  bool reportedFailure_ = false;
};

class RecordingAnalytics : public IAnalytics {
 public:
  void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

// Installs a RecordingAnalytics for the lifetime of a test and restores the previous form.
class ScopedRecordingAnalytics {
 public:
  ScopedRecordingAnalytics();
  ~ScopedRecordingAnalytics();
  ScopedRecordingAnalytics(const ScopedRecordingAnalytics&) = delete;
  ScopedRecordingAnalytics& operator=(const ScopedRecordingAnalytics&) = delete;
  RecordingAnalytics& recorder() { return *recorder_; }
  const std::vector<AnalyticsEvent>& events() const { return recorder_->events(); }

 private:
  RecordingAnalytics* recorder_;
  std::unique_ptr<IAnalytics> previous_;
};

}  // namespace engine
