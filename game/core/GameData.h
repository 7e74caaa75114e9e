// Everything the game remembers between runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct UnlockedLevel {
  int levelId = 0;
  UnlockedLevel() = default;
  explicit UnlockedLevel(int id) : levelId(id) {}
};

struct Item {
  std::string sku;
  bool available = false;
  Item() = default;
  Item(std::string s, bool a) : sku(std::move(s)), available(a) {}
};

struct GameData {
  float sfxVolume = 0;
  float musicVolume = 0;
  int score = 0;
  bool adsEnabled = false;
  bool consentWasChecked = false;
  int remindMeLaterCount = 0;
  bool didRequestRate = false;
  bool didRequestShare = false;
  std::vector<UnlockedLevel> unlockedLevels;
  std::vector<Item> items;

  static constexpr float kFirstLaunchSfxVolume = 0.8f;
  static constexpr float kFirstLaunchMusicVolume = 0.5f;
  static GameData FirstLaunch();

  // Compact JSON, keys in field order.
  std::string ToJson() const;
  // Absent keys keep the new record's values (zero, false, empty); unknown keys are ignored.
  // nullopt when the text is not a JSON object of this shape.
  static std::optional<GameData> FromJson(const std::string& text);
};

}  // namespace game
