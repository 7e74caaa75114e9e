/*
 * Keeps one GameData record in memory and copies it to a preference store as enciphered JSON. Init
 * has to run before the record is used: it fills gameData from the store, or from first-launch
 * values when nothing readable is there. The setters change gameData first and then hand the whole
 * record to Save, so one successful save also carries earlier changes that were not yet written.
 */
#include "game/core/StorageManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/Crypt.h"
#include "game/core/Logger.h"

namespace game {

REGISTER_COMPONENT(StorageManager)

namespace {
// A stored volume the mixer can use: NaN falls back to the first-launch value, the rest is
// kept to 0..1.
float SaneVolume(float v, float firstLaunch) {
  // Tested first because std::clamp lets NaN through: its comparisons with both bounds are false.
  // Otherwise 1.7 becomes 1 and -0.2 becomes 0.
  if (std::isnan(v)) return firstLaunch;
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// Looked up on each call, so a store given to SetStore before Init is the one loaded from.
engine::PreferenceStore& StorageManager::Store() { return store_ ? *store_ : engine::PreferenceStore::Shared(); }

void StorageManager::Init() {
  AbstractSingleton::Init();
  if (clearDataOnStart) {
    Logger::Inf("Clearing all user data");
    Store().DeleteAll();
  }
  // The key is checked first so that a plain first launch, or a cleared store, does not go through
  // Load and get reported as an unreadable record.
  if (!Store().HasKey(DATA_PREFS) || !Load()) CreateFirstLaunchRecord();
}

void StorageManager::CreateFirstLaunchRecord() {
  Logger::Inf("First launch - creating initial game data");
  gameData = GameData::FirstLaunch();
  Save();
}

bool StorageManager::Load() {
  std::string stored = Store().GetString(DATA_PREFS);
  if (debugJson) Logger::Inf("loaded data: " + stored);
  std::optional<GameData> loaded;
  if (auto plain = Crypt::Decrypt(stored)) loaded = GameData::FromJson(*plain);
  if (!loaded) {
    // Keep what could not be read instead of overwriting it with the new record.
    Logger::Err("Stored game data could not be read; it is kept under " + std::string(kUnreadableKey) +
                " and a new record is created");
    Store().SetString(kUnreadableKey, stored);
    return false;
  }
  loaded->sfxVolume = SaneVolume(loaded->sfxVolume, GameData::kFirstLaunchSfxVolume);
  loaded->musicVolume = SaneVolume(loaded->musicVolume, GameData::kFirstLaunchMusicVolume);
  // Assigned only once reading has succeeded, so a failed load leaves gameData as it was.
  gameData = std::move(*loaded);
  return true;
}

bool StorageManager::Save() {
  std::string text = Crypt::Encrypt(gameData.ToJson());
  if (debugJson) Logger::Inf("saved data: " + text);
  // Leaving before SetString keeps the previously stored record from being replaced by an empty
  // one.
  if (text.empty()) {
    Logger::Err("Game data could not be enciphered; it stays in memory until the next save");
    return false;
  }
  Store().SetString(DATA_PREFS, text);
  if (!Store().Flush()) {
    Logger::Err("Game data could not be written; it stays in memory until the next save");
    return false;
  }
  return true;
}

void StorageManager::SetSfxVolume(float volume) {
  gameData.sfxVolume = volume;
  Save();
}

void StorageManager::SetMusicVolume(float volume) {
  gameData.musicVolume = volume;
  Save();
}

void StorageManager::SetScore(int score, bool save) {
  gameData.score = score;
  // Without save the new score lives in memory until some later Save writes it.
  if (save) Save();
}

bool StorageManager::IsItemAvailable(const std::string& sku) const {
  return std::any_of(gameData.items.begin(), gameData.items.end(),
                     [&](const Item& i) { return i.sku == sku && i.available; });
}

void StorageManager::SetItemAvailable(const std::string& sku, int price) {
  // Keeps a repeated call from charging twice: with score 100 and price 30 the first call leaves
  // 70, and so does the second.
  if (IsItemAvailable(sku)) return;
  gameData.items.emplace_back(sku, true);
  gameData.score -= price;
  Save();
}

void StorageManager::MarkConsentAsChecked() {
  gameData.consentWasChecked = true;
  Save();
}

void StorageManager::SetDidRequestRate() {
  gameData.didRequestRate = true;
  Save();
}

void StorageManager::SetDidRequestShare() {
  gameData.didRequestShare = true;
  Save();
}

void StorageManager::IncrementRemindMeLateCount() {
  gameData.remindMeLaterCount++;
  Save();
}

}  // namespace game
