/*
 * Turns the saved record into compact JSON text and back, and builds the record used on a first
 * launch. ToJson writes every field, while FromJson starts from a default record and overwrites
 * only what the text supplies. The key strings are spelled out separately in both, so they must be
 * changed together: a key that only one side knows is silently dropped on the next load.
 */
#include "game/core/GameData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Json.h"

namespace game {

// Fields not set here keep their defaults. A plain GameData has ads off and both volumes at 0, and
// those are also the values FromJson leaves for missing keys, not the ones given here.
GameData GameData::FirstLaunch() {
  GameData d;
  d.adsEnabled = true;
  d.sfxVolume = kFirstLaunchSfxVolume;
  d.musicVolume = kFirstLaunchMusicVolume;
  d.score = 0;
  return d;
}

namespace {
// The double whose shortest text is the float's own shortest text, so 0.8f is written "0.8"
// rather than its exact binary value 0.800000011920929; it reads back to the same float.
double ShortestDecimal(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}
}  // namespace

std::string GameData::ToJson() const {
  engine::OrderedJson j;
  j["sfxVolume"] = ShortestDecimal(sfxVolume);
  j["musicVolume"] = ShortestDecimal(musicVolume);
  j["score"] = score;
  j["adsEnabled"] = adsEnabled;
  j["consentWasChecked"] = consentWasChecked;
  j["remindMeLaterCount"] = remindMeLaterCount;
  j["didRequestRate"] = didRequestRate;
  j["didRequestShare"] = didRequestShare;
  // Created before the loop, so an empty list is written as [] instead of the key being left out.
  j["unlockedLevels"] = engine::OrderedJson::array();
  for (const auto& l : unlockedLevels) j["unlockedLevels"].push_back({{"levelId", l.levelId}});
  j["items"] = engine::OrderedJson::array();
  for (const auto& i : items) {
    engine::OrderedJson item;
    item["sku"] = i.sku;
    item["available"] = i.available;
    j["items"].push_back(std::move(item));
  }
  return engine::DumpJsonCompact(j);
}

namespace {
// True means that nothing was wrong, not that a value was found: an absent or null key leaves
// `out` untouched. Only a value of another type gives false.
template <class T>
bool ReadNumber(const engine::Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_number()) return false;
  out = it->get<T>();
  return true;
}
bool ReadBool(const engine::Json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}
}  // namespace

std::optional<GameData> GameData::FromJson(const std::string& text) {
  engine::Json j;
  if (!engine::ParseJson(text, j) || !j.is_object()) return std::nullopt;
  GameData d;
  bool ok = ReadNumber(j, "sfxVolume", d.sfxVolume) && ReadNumber(j, "musicVolume", d.musicVolume) &&
            ReadNumber(j, "score", d.score) && ReadBool(j, "adsEnabled", d.adsEnabled) &&
            ReadBool(j, "consentWasChecked", d.consentWasChecked) &&
            ReadNumber(j, "remindMeLaterCount", d.remindMeLaterCount) &&
            ReadBool(j, "didRequestRate", d.didRequestRate) && ReadBool(j, "didRequestShare", d.didRequestShare);
  if (!ok) return std::nullopt;
  if (auto it = j.find("unlockedLevels"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& e : *it) {
      if (!e.is_object()) return std::nullopt;
      UnlockedLevel l;
      if (!ReadNumber(e, "levelId", l.levelId)) return std::nullopt;
      d.unlockedLevels.push_back(l);
    }
  }
  if (auto it = j.find("items"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& e : *it) {
      if (!e.is_object()) return std::nullopt;
      Item item;
      // Unlike the other fields, a sku that is missing or not a string doesn't reject the record;
      // it stays empty.
      if (auto s = e.find("sku"); s != e.end() && s->is_string()) item.sku = s->get<std::string>();
      if (!ReadBool(e, "available", item.available)) return std::nullopt;
      d.items.push_back(std::move(item));
    }
  }
  return d;
}

}  // namespace game
