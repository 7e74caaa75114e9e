/*
 * Tests the small platform helpers: folders, the network check, the web opener, analytics and JSON
 * parsing. Several of them keep a process-wide override or instance, so the tests install a
 * replacement, check its effect and put the normal state back before they end. The analytics file
 * is read back through the JSON helpers, so that test depends on both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Json.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebOpener.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using enginetest::TempFolder;

TEST(PathsTest, TestOverrideRedirectsDataAndPictures) {
  TempFolder dir;
  std::string folder = dir.path() + "/nested/data";
  // The trailing slash must be dropped from the stored path, or DataFile would produce a doubled
  // one. Neither level of the folder exists beforehand, so both have to be created.
  SetDataFolderForTests(folder + "/");
  EXPECT_EQ(DataFolder(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(DataFile("log.txt"), folder + "/log.txt");
  EXPECT_EQ(PicturesFolder(), folder);
  SetDataFolderForTests("");
  EXPECT_NE(DataFolder(), folder);
}

TEST(NetworkTest, TestSwitchPinsTheAnswer) {
  SetNetworkReachableForTests(false);
  EXPECT_FALSE(IsNetworkReachable());
  SetNetworkReachableForTests(true);
  EXPECT_TRUE(IsNetworkReachable());
  SetNetworkReachableForTests(std::nullopt);
  // The result is ignored because it depends on the machine running the test.
  IsNetworkReachable();  // the real check runs without sending anything
}

TEST(WebOpenerTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  // Stands in for the browser and records what would have been opened. It refers to the local
  // list, so it has to be removed before the test returns.
  SetWebOpenerForTests([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // An accepted address has an http or https scheme in either case, a host that is not empty, and
  // no space or line break.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"https://user@example.com:8080/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--x", false},
      {"https://example.com/$(id);x", true},  // harmless: no shell ever sees it
      {"", false},
      {"example.com", false},
  };
  for (auto [url, accepted] : cases) {
    opened.clear();
    // A fresh capture for each address keeps an earlier refusal from satisfying this round's
    // check.
    LogCapture log;
    EXPECT_EQ(OpenWebPage(url), accepted) << url;
    EXPECT_EQ(opened.size(), accepted ? 1u : 0u) << url;
    if (!accepted) {
      EXPECT_TRUE(log.Contains("Refused to open")) << url;
    }
  }
  SetWebOpenerForTests(nullptr);
}

TEST(AnalyticsTest, FileFormWritesOneJsonLinePerEvent) {
  TempFolder dir;
  FileAnalytics file(dir.File("events.jsonl"));
  file.LogEvent(analytics::kEventAppOpen);
  file.LogEvent(analytics::kEventScreenView, analytics::kParameterCharacter, "transitionToMenu");
  file.LogEvent("unlock_item", "sku \"7\"", 250);
  // The value 2^40 does not fit in 32 bits, so it shows that integers are written at full width.
  // The shift starts from an int64_t because a plain int could not hold it.
  file.LogEvent("mixed", {{"b", "text"}, {"a", int64_t{1} << 40}, {"c", 0.25}});

  std::ifstream in(dir.File("events.jsonl"));
  std::vector<OrderedJson> lines;
  for (std::string line; std::getline(in, line);) {
    OrderedJson j;
    ASSERT_TRUE(ParseJson(line, j)) << line;
    lines.push_back(j);
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "app_open");
  EXPECT_TRUE(lines[0]["parameters"].empty());
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["parameters"]["character"], "transitionToMenu");
  // The quotes in the parameter name have to be escaped in the file for the key to read back
  // unchanged.
  EXPECT_TRUE(lines[2]["parameters"]["sku \"7\""].is_number_integer());
  EXPECT_EQ(lines[2]["parameters"]["sku \"7\""], 250);
  std::vector<std::string> order;
  for (auto& [k, v] : lines[3]["parameters"].items()) order.push_back(k);
  // The parameters come back as they were passed; sorting would give a, b, c.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(lines[3]["parameters"]["a"], int64_t{1} << 40);
}

TEST(AnalyticsTest, RecordingFormIsInstalledForTheScope) {
  // Only the address is kept, to show that leaving the inner scope reinstates the very same
  // object.
  IAnalytics* before = &Analytics::Instance();
  {
    ScopedRecordingAnalytics rec;
    Analytics::Instance().LogEvent("request_reward", analytics::kParameterScore, 40);
    ASSERT_EQ(rec.events().size(), 1u);
    EXPECT_EQ(rec.events()[0], (AnalyticsEvent{"request_reward", {{"score", 40}}}));
  }
  EXPECT_EQ(&Analytics::Instance(), before);
}

TEST(JsonTest, ParseFailureSaysWhereAndOrderedKeepsKeys) {
  Json j;
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\": 1,\n \"b\": }", j, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  OrderedJson o;
  ASSERT_TRUE(ParseJson(R"({"z":1,"a":[],"m":false})", o));
  EXPECT_EQ(DumpJsonCompact(o), R"({"z":1,"a":[],"m":false})");
}

}  // namespace
}  // namespace engine
