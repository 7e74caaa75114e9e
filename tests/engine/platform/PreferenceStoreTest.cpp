/*
 * Checks a key and text store that lives in memory and reaches one JSON file when Flush is called.
 * Each test works in a temporary folder of its own, and opening a second store on the same path
 * shows what really got to the disk. The failure tests first plant a torn, wrongly shaped or
 * blocking file, then look at the folder, the store and the captured log. The last test uses the
 * process-wide shared store, whose place depends on a global data folder setting.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using enginetest::ReadFile;
using enginetest::TempFolder;
using enginetest::WriteFile;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Returns full paths, since the tests hand them to ReadFile and fs::remove. Directory order is
  // unspecified, so a test must check the count before it relies on the first entry.
  std::vector<std::string> SetAsideFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir.path())) {
      if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path().string());
    }
    return out;
  }
  TempFolder dir;
  // Must stay below dir: members are initialised in declaration order, and this path is built from
  // the folder.
  std::string file = dir.File("prefs.json");
};

TEST_F(PreferenceStoreTest, KeepsValuesAndForgetsThemOnDeleteAll) {
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("DATA_PREFS"));
  EXPECT_EQ(store.GetString("DATA_PREFS", "none"), "none");
  store.SetString("DATA_PREFS", "abc==");
  store.SetString("other", "");
  EXPECT_TRUE(store.HasKey("other"));
  EXPECT_EQ(store.GetString("DATA_PREFS"), "abc==");
  store.SetString("DATA_PREFS", "xyz");
  EXPECT_EQ(store.GetString("DATA_PREFS"), "xyz");
  store.DeleteKey("other");
  EXPECT_FALSE(store.HasKey("other"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("DATA_PREFS"));
  EXPECT_EQ(store.size(), 0u);
}

TEST_F(PreferenceStoreTest, FlushedDataIsReadByANewStore) {
  {
    PreferenceStore store(file);
    // A line break, quotes and a two-byte UTF-8 character have to survive the JSON escaping
    // unchanged.
    store.SetString("DATA_PREFS", "line one\nline \"two\" \xc3\xa9");
    store.SetString("volume", "0.5");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
    store.SetString("volume", "unflushed");  // never reaches the disk
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetString("DATA_PREFS"), "line one\nline \"two\" \xc3\xa9");
  // The first store was destroyed with "unflushed" still pending, so reading 0.5 shows that
  // destruction does not save.
  EXPECT_EQ(again.GetString("volume"), "0.5");
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  // Deleting everything is stored too.
  again.DeleteAll();
  ASSERT_TRUE(again.Flush());
  EXPECT_EQ(PreferenceStore(file).size(), 0u);
}

// Bytes that are not UTF-8 cannot be written as JSON text; the save still happens, with them
// replaced, instead of stopping the game.
TEST_F(PreferenceStoreTest, AValueThatIsNotUtf8IsSavedWithItsBadBytesReplaced) {
  {
    PreferenceStore store(file);
    store.SetString("DATA_PREFS.unreadable", std::string("ok \xff\xfe end"));
    store.SetString("DATA_PREFS", "abc==");
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.GetString("DATA_PREFS"), "abc==");
  // The bytes FF and FE never occur in UTF-8. Each becomes its own U+FFFD, which is EF BF BD, so
  // two bad bytes turn into six and the text around them stays.
  EXPECT_EQ(again.GetString("DATA_PREFS.unreadable"), "ok \xef\xbf\xbd\xef\xbf\xbd end");
}

// A crash during a flush can leave the temporary file, complete or torn; the old data wins.
TEST_F(PreferenceStoreTest, InterruptedFlushLosesNothing) {
  {
    PreferenceStore store(file);
    store.SetString("DATA_PREFS", "old");
    ASSERT_TRUE(store.Flush());
  }
  // One leftover stops inside a value and the other is complete, valid JSON. Even the complete one
  // must not replace "old".
  for (std::string leftover : {std::string("{\"DATA_PREFS\": \"ne"), std::string("{\"DATA_PREFS\": \"new\"}")}) {
    WriteFile(file + ".tmp", leftover);
    // Capturing starts before the store is built, because loading and clean-up happen in its
    // constructor.
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("DATA_PREFS"), "old");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndReported) {
  // The binary entry gives its length, 3 bytes plus the 7 of "garbage", because a leading zero
  // byte would otherwise end the string at once.
  const std::string contents[] = {
      "{\"DATA_PREFS\": \"abc\"",   // torn
      "[\"DATA_PREFS\"]",           // not an object
      "{\"DATA_PREFS\": 12}",       // not text
      std::string("\x00\xff\x13garbage", 10),
      "",
  };
  for (const auto& content : contents) {
    // Clears the file set aside in the previous round, so that the count below is exactly one for
    // each content.
    for (auto& f : SetAsideFiles()) fs::remove(f);
    WriteFile(file, content);
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.size(), 0u);
    auto aside = SetAsideFiles();
    // Stops the test here on a wrong count, since the lines below index the first entry.
    ASSERT_EQ(aside.size(), 1u) << content;
    EXPECT_EQ(ReadFile(aside[0]), content);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.Contains(aside[0])) << "the log names where the file went";

    // The game goes on with an empty store and saves without touching the evidence.
    store.SetString("DATA_PREFS", "fresh");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("DATA_PREFS"), "fresh");
    // The flush created a new file at the original path; the one set aside must still hold the
    // same bytes.
    EXPECT_EQ(ReadFile(aside[0]), content);
  }
}

TEST_F(PreferenceStoreTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  {
    PreferenceStore store(file);
    store.SetString("DATA_PREFS", "old");
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(file);
  // A folder where the temporary file must go cannot be written over, even by root.
  fs::create_directories(file + ".tmp/blocker");
  store.SetString("DATA_PREFS", "new");
  LogCapture log;
  EXPECT_FALSE(store.Flush());
  // A failed flush leaves the change marked as unsaved, so it is not mistaken for stored data.
  EXPECT_TRUE(store.dirty());
  EXPECT_TRUE(log.Contains("Could not save preferences"));
  EXPECT_EQ(PreferenceStore(file).GetString("DATA_PREFS"), "old");

  // Nowhere to write at all.
  PreferenceStore nowhere(dir.File("prefs.json/inside/file.json"));
  // At this point prefs.json is an ordinary file, so no folder can exist beneath it and the path
  // cannot be opened.
  nowhere.SetString("k", "v");
  EXPECT_FALSE(nowhere.Flush());
}

TEST_F(PreferenceStoreTest, SharedStoreFollowsTheDataFolder) {
  TempFolder other;
  SetDataFolderForTests(dir.path());
  PreferenceStore::Shared().SetString("k", "first");
  // Flushed before the folder changes, so the value is on disk to be read when the setting returns
  // to this folder.
  ASSERT_TRUE(PreferenceStore::Shared().Flush());
  EXPECT_TRUE(fs::exists(dir.File(PreferenceStore::kFileName)));
  SetDataFolderForTests(other.path());
  EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
  SetDataFolderForTests(dir.path());
  EXPECT_EQ(PreferenceStore::Shared().GetString("k"), "first");
  // The setting outlives this test while both folders are deleted at its end, so it must not go on
  // naming one of them.
  SetDataFolderForTests("");
}

}  // namespace
}  // namespace engine
