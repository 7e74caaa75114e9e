// Keeper of the saved record: loads it at launch (or makes the first-launch one), answers
// questions about it and writes it back, enciphered, after every change.
#pragma once

#include <string>

#include "engine/content/Codecs.h"
#include "game/core/AbstractSingleton.h"
#include "game/core/GameData.h"
#include "game/core/Utils.h"

namespace engine {
class PreferenceStore;
}

namespace game {

class StorageManager : public AbstractSingleton<StorageManager> {
 public:
  static constexpr const char* DATA_PREFS = "DATA_PREFS";
  // Where a stored record that could not be read is kept, so it is never silently lost.
  static constexpr const char* kUnreadableKey = "DATA_PREFS.unreadable";

  bool clearDataOnStart = false;
  bool debugJson = false;
  GameData gameData;

  static void DeclareFields(engine::Fields<StorageManager>& f) {
    f.Add("clearDataOnStart", &StorageManager::clearDataOnStart).Add("debugJson", &StorageManager::debugJson);
  }

  void Init() override;

  float GetSfxVolume() const { return gameData.sfxVolume; }
  void SetSfxVolume(float volume);
  float GetMusicVolume() const { return gameData.musicVolume; }
  void SetMusicVolume(float volume);
  int GetScore() const { return gameData.score; }
  void SetScore(int score, bool save);
  void IncreaseCoinsBy(int count) { gameData.score = Utils::SaturatingAdd(gameData.score, count); }
  void SaveCurrentGameData() { Save(); }
  bool IsItemAvailable(const std::string& sku) const;
  void SetItemAvailable(const std::string& sku, int price);
  bool IsAdsEnabled() const { return gameData.adsEnabled; }
  void MarkConsentAsChecked();
  bool WasConsentChecked() const { return gameData.consentWasChecked; }
  void SetDidRequestRate();
  bool DidRequestRate() const { return gameData.didRequestRate; }
  void SetDidRequestShare();
  bool DidRequestShare() const { return gameData.didRequestShare; }
  void IncrementRemindMeLateCount();
  int GetRemindMeLaterCount() const { return gameData.remindMeLaterCount; }

  // The store the record lives in; the shared one in the data folder unless a test sets one.
  void SetStore(engine::PreferenceStore* store) { store_ = store; }

 private:
  engine::PreferenceStore& Store();
  void CreateFirstLaunchRecord();
  bool Load();
  // True when the text reached the disk.
  bool Save();

  engine::PreferenceStore* store_ = nullptr;
};

}  // namespace game
