/*
 * Checks how player data is saved: its JSON form, its encryption, and how the storage manager
 * reads, changes and recovers the stored record. Most tests create a Launch, which opens the
 * preference file and runs Init as a game start does; closing one and opening another on the same
 * path imitates a restart. Values that must persist are therefore checked in the second launch,
 * where only the file can have supplied them. The cipher and JSON tests at the sides work on the
 * text directly and need no scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/Crypt.h"
#include "game/core/StorageManager.h"

namespace fs = std::filesystem;
using game::Crypt;
using game::GameData;
using game::StorageManager;

namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each test a folder of its own, so parallel runs do
    // not read each other's records.
    dir_ = fs::temp_directory_path() / ("storage_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string StorePath() const { return (dir_ / "prefs.json").string(); }

  // One launch: a fresh scene, store and manager reading what the last launch flushed.
  struct Launch {
    engine::Scene scene;
    engine::PreferenceStore store;
    StorageManager* manager;
    explicit Launch(const std::string& path, bool clear = false) : store(path) {
      manager = scene.CreateObject("StorageManager")->AddComponent<StorageManager>();
      // The flag and the store have to be set before Init, which reads the record or, if asked,
      // clears it first.
      manager->clearDataOnStart = clear;
      manager->SetStore(&store);
      manager->Init();
    }
  };

  fs::path dir_;
};

// Reads the record past the manager. Text that cannot be decrypted becomes a marker, so the
// comparison fails with something readable.
std::string StoredPlainText(engine::PreferenceStore& store) {
  auto plain = Crypt::Decrypt(store.GetString(StorageManager::DATA_PREFS));
  return plain.value_or("<unreadable>");
}

// Writes the high four bits first, so 0x1F becomes "1f", the form the openssl command takes for
// key and initialisation vector.
std::string Hex(const engine::crypto::Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (uint8_t c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

}  // namespace

TEST_F(StorageTest, FirstLaunchStoresTheTenKeysInOrder) {
  engine::LogCapture log;
  Launch l(StorePath());
  EXPECT_TRUE(log.Contains("First launch - creating initial game data"));
  EXPECT_EQ(l.manager->GetScore(), 0);
  EXPECT_TRUE(l.manager->IsAdsEnabled());
  // An ordered JSON object keeps the keys as written, which is what makes their sequence testable.
  engine::OrderedJson j;
  ASSERT_TRUE(engine::ParseJson(StoredPlainText(l.store), j));
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"sfxVolume", "musicVolume", "score", "adsEnabled", "consentWasChecked",
                                            "remindMeLaterCount", "didRequestRate", "didRequestShare",
                                            "unlockedLevels", "items"}));
  EXPECT_EQ(j["unlockedLevels"].dump(), "[]");
  EXPECT_EQ(j["items"].dump(), "[]");
  EXPECT_FLOAT_EQ(j["sfxVolume"].get<float>(), 0.8f);
  EXPECT_FLOAT_EQ(j["musicVolume"].get<float>(), 0.5f);
}

TEST(CryptTest, ZeroPaddingAddsNoBlockToWholeBlocks) {
  struct Case {
    size_t plainBytes;
    size_t base64Chars;
  };
  // Blocks are 16 bytes. 32 bytes stay 32 and take 44 Base64 characters, 33 grow to 48 and take
  // 64, and both 1 and 16 fill a single block and take 24. A padding that always adds bytes would
  // turn 32 into 48.
  for (Case c : {Case{32, 44}, Case{33, 64}, Case{1, 24}, Case{16, 24}}) {
    std::string plain(c.plainBytes, 'x');
    std::string enc = Crypt::Encrypt(plain);
    EXPECT_EQ(enc.size(), c.base64Chars) << c.plainBytes;
    EXPECT_EQ(Crypt::Decrypt(enc).value_or(""), plain);
  }
}

TEST(CryptTest, RejectsTextThatIsNoCiphertext) {
  EXPECT_FALSE(Crypt::Decrypt("not base64!").has_value());
  // Valid Base64, but 15 bytes are not a whole number of 16-byte blocks.
  EXPECT_FALSE(Crypt::Decrypt(engine::crypto::Base64Encode(engine::crypto::Bytes(15, 1))).has_value());
  EXPECT_FALSE(Crypt::Decrypt("").has_value());
}

TEST_F(StorageTest, StoredTextDeciphersWithTheOpensslCommandLine) {
  Launch l(StorePath());
  // Derives the key from the same settings as the game, with 1000 rounds and 32 bytes, the key
  // length of AES-256.
  auto key = engine::crypto::Pbkdf2HmacSha1(settings::kPasswordHash, settings::kSaltKey, 1000, 32);
  ASSERT_TRUE(key);
  std::string in = (dir_ / "cipher.b64").string();
  std::ofstream(in) << l.store.GetString(StorageManager::DATA_PREFS);
  // Without -nopad the tool would expect its own padding scheme and reject the zero-filled last
  // block. The options -a -A make it read the Base64 text as one line.
  std::string cmd = "openssl enc -d -aes-256-cbc -nopad -a -A -K " + Hex(*key) + " -iv " +
                    Hex(engine::crypto::ToBytes(settings::kViKey)) + " -in " + in + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The status is not zero when the tool is absent or fails, so this test needs openssl on the
  // path.
  ASSERT_EQ(pclose(p), 0);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  // The zero bytes left over from padding were removed just above; JSON text ends in a brace, so
  // none of its own characters are lost.
  EXPECT_EQ(out, l.manager->gameData.ToJson());
}

TEST_F(StorageTest, SaveAndLoadRoundTripEveryField) {
  {
    Launch l(StorePath());
    auto* m = l.manager;
    m->SetSfxVolume(0.25f);
    m->SetMusicVolume(0.75f);
    m->SetScore(500, true);
    m->SetItemAvailable("zeta", 100);
    m->SetItemAvailable("alpha", 50);
    // The balance goes 500, 400, 350, and this repeat must not charge again, hence the 350
    // expected below.
    m->SetItemAvailable("zeta", 100);  // already unlocked: nothing changes
    m->MarkConsentAsChecked();
    m->SetDidRequestRate();
    m->SetDidRequestShare();
    m->IncrementRemindMeLateCount();
    m->IncrementRemindMeLateCount();
  }
  Launch l(StorePath());
  const GameData& d = l.manager->gameData;
  EXPECT_FLOAT_EQ(d.sfxVolume, 0.25f);
  EXPECT_FLOAT_EQ(d.musicVolume, 0.75f);
  EXPECT_EQ(d.score, 350);
  EXPECT_TRUE(d.adsEnabled);
  EXPECT_TRUE(d.consentWasChecked);
  EXPECT_TRUE(d.didRequestRate);
  EXPECT_TRUE(d.didRequestShare);
  EXPECT_EQ(d.remindMeLaterCount, 2);
  ASSERT_EQ(d.items.size(), 2u);
  // Items keep the order in which they were unlocked, not alphabetical order.
  EXPECT_EQ(d.items[0].sku, "zeta");
  EXPECT_EQ(d.items[1].sku, "alpha");
  EXPECT_TRUE(l.manager->IsItemAvailable("alpha"));
  // Item names are compared with regard to case.
  EXPECT_FALSE(l.manager->IsItemAvailable("Alpha"));
}

TEST_F(StorageTest, ScoreSetWithoutSavingIsNotStored) {
  {
    Launch l(StorePath());
    l.manager->SetScore(40, true);
    // Changes the balance in memory only. Ending the launch does not save it, so the next one
    // finds 40.
    l.manager->SetScore(120, false);
  }
  Launch l(StorePath());
  EXPECT_EQ(l.manager->GetScore(), 40);
}

TEST_F(StorageTest, CoinsHoldAtTheTopOfTheRangeInsteadOfWrapping) {
  // An edited record can hold any balance; earning or spending on top of it must not wrap.
  Launch l(StorePath());
  const int top = std::numeric_limits<int>::max();
  l.manager->SetScore(top - 50, true);
  // The sum would be 50 above the largest int, so it stops at the top. Spending then counts from
  // there, and the lower end behaves the same way.
  l.manager->IncreaseCoinsBy(100);
  EXPECT_EQ(l.manager->GetScore(), top);
  l.manager->IncreaseCoinsBy(-100);
  EXPECT_EQ(l.manager->GetScore(), top - 100);
  l.manager->SetScore(std::numeric_limits<int>::min() + 10, true);
  l.manager->IncreaseCoinsBy(-100);
  EXPECT_EQ(l.manager->GetScore(), std::numeric_limits<int>::min());
}

TEST_F(StorageTest, ClearDataOnStartActsAsFirstLaunch) {
  {
    Launch l(StorePath());
    l.manager->SetScore(70, true);
    // A key that does not belong to the storage manager, to show that clearing empties the whole
    // store and not just the game record.
    l.store.SetString("other", "x");
    l.store.Flush();
  }
  engine::LogCapture log;
  Launch l(StorePath(), /*clear=*/true);
  EXPECT_TRUE(log.Contains("Clearing all user data"));
  EXPECT_TRUE(log.Contains("First launch - creating initial game data"));
  EXPECT_EQ(l.manager->GetScore(), 0);
  EXPECT_FALSE(l.store.HasKey("other"));
}

TEST_F(StorageTest, UnreadableRecordIsKeptAsideAndANewOneSaved) {
  // Each text fails at a later stage: not Base64, 20 bytes that are no whole blocks, JSON that is
  // an array instead of an object, and an object whose score has the wrong type.
  for (const std::string& bad : std::vector<std::string>{"%%% not base64", engine::crypto::Base64Encode(engine::crypto::Bytes(20, 7)),
                          Crypt::Encrypt("[1,2,3]"), Crypt::Encrypt("{\"score\":\"lots\"}")}) {
    {
      engine::PreferenceStore store(StorePath());
      store.SetString(StorageManager::DATA_PREFS, bad);
      ASSERT_TRUE(store.Flush());
    }
    engine::LogCapture log;
    Launch l(StorePath());
    // The old text is kept unchanged under a second key, so writing the new record does not
    // destroy it.
    EXPECT_EQ(l.store.GetString(StorageManager::kUnreadableKey), bad);
    bool error = false;
    for (auto& line : log.lines()) error |= line.level == engine::LogLevel::Error;
    EXPECT_TRUE(error) << bad;
    EXPECT_TRUE(l.manager->IsAdsEnabled());
    // The new record is already on disk.
    engine::PreferenceStore reread(StorePath());
    EXPECT_EQ(StoredPlainText(reread), GameData::FirstLaunch().ToJson());
  }
}

TEST_F(StorageTest, StoredVolumesAreKeptInRange) {
  {
    engine::PreferenceStore store(StorePath());
    // The volumes are pulled into 0 to 1, so 3.5 becomes 1 and -2 becomes 0. A record that lacks
    // the other keys is still accepted, and its score is kept.
    store.SetString(StorageManager::DATA_PREFS, Crypt::Encrypt("{\"sfxVolume\":3.5,\"musicVolume\":-2,\"score\":9}"));
    ASSERT_TRUE(store.Flush());
  }
  Launch l(StorePath());
  EXPECT_FLOAT_EQ(l.manager->GetSfxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(l.manager->GetMusicVolume(), 0.0f);
  EXPECT_EQ(l.manager->GetScore(), 9);
  EXPECT_FALSE(l.manager->IsAdsEnabled());  // absent keys read as false, not first-launch values
}

TEST_F(StorageTest, FailedSaveIsLoggedAndTheRecordStaysInMemory) {
  // A store whose folder is a plain file cannot be written, not even by root.
  std::ofstream(dir_ / "blocker") << "x";
  engine::PreferenceStore store((dir_ / "blocker" / "prefs.json").string());
  engine::Scene scene;
  auto* m = scene.CreateObject("StorageManager")->AddComponent<StorageManager>();
  m->SetStore(&store);
  engine::LogCapture log;
  m->Init();
  // The save fails, but the new score stays in force for the rest of the run.
  m->SetScore(33, true);
  EXPECT_TRUE(log.Contains("could not be written"));
  EXPECT_EQ(m->GetScore(), 33);
}

TEST(GameDataTest, VolumesAreWrittenAsTheirShortestTextAndReadBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  // Written as a double, 0.8f would appear as 0.800000011920929. The shortest text that still
  // gives the same float is "0.8", and 0.123456789f needs only "0.12345679". Whole numbers keep
  // their ".0".
  for (Case c : {Case{0.8f, "0.8"}, Case{0.5f, "0.5"}, Case{0.1f, "0.1"}, Case{0.3333333f, "0.3333333"},
                 Case{1.0f, "1.0"}, Case{0.0f, "0.0"}, Case{0.123456789f, "0.12345679"}}) {
    GameData d = GameData::FirstLaunch();
    d.sfxVolume = c.value;
    d.musicVolume = c.value;
    std::string json = d.ToJson();
    // The comma after each value is part of the search, so longer text such as 0.80000001 cannot
    // pass for 0.8.
    EXPECT_NE(json.find(std::string("\"sfxVolume\":") + c.text + ",\"musicVolume\":" + c.text + ","),
              std::string::npos)
        << json;
    auto back = GameData::FromJson(json);
    ASSERT_TRUE(back.has_value());
    // Exact equality is intended: the short text must read back as the very same float.
    EXPECT_EQ(back->sfxVolume, c.value);
    EXPECT_EQ(back->musicVolume, c.value);
  }
}
