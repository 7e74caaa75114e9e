// The advertising manager over scripted advertising and consent services: the consent flow
// with its log lines, the bounded retry of the form, callbacks from other threads, and the
// banner, interstitial and rewarded units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedAdsService.h"
#include "engine/platform/ScriptedConsentService.h"
#include "game/ads/AdsManager.h"
#include "game/core/Crypt.h"
#include "game/core/StorageManager.h"

namespace fs = std::filesystem;
using namespace game;
using engine::ScriptedAdScript;
using engine::ScriptedDelivery;

namespace {

using Lines = std::vector<std::string>;

// Counts the class-wide event for as long as it lives.
struct EventCounter {
  // The counter's address is the owner key of its subscription. The event belongs to the manager
  // class and outlives the counter, so the destructor must remove the listener by the same key, or
  // a later raise would write to a dead object.
  explicit EventCounter(engine::Event<>& e) : event(e) {
    event.Add([this] {
      ++count;
      threads.push_back(std::this_thread::get_id());
    }, this);
  }
  ~EventCounter() { event.RemoveAll(this); }
  engine::Event<>& event;
  int count = 0;
  std::vector<std::thread::id> threads;
};

// Fixture that runs the real managers against scripted services. Build creates and initialises the
// managers, Start takes them through consent to loaded ads, and Frames or Seconds move time on so
// that queued answers are handled. The tests then read the services' journals, the captured log
// and the class-wide events.
class Ads : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder, and
  // clearing it first drops what an earlier process with the same id left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ads_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_.emplace((dir_ / "prefs.json").string());
  }
  // The loop was built on the scene, so it goes first. Both go before the folder does, and before
  // the scripted services, which are members and live on until the fixture is destroyed.
  void TearDown() override {
    loop_.reset();
    scene_.reset();
    fs::remove_all(dir_);
  }

  // The storage and advertising managers, initialised as the launch does.
  void Build(bool adsEnabled = true) {
    // The switch is set by saving game data with advertising off, in the encrypted form the
    // storage manager reads, so this has to happen before storage->Init(). With adsEnabled true
    // nothing is written and the managers find whatever the store already holds.
    if (!adsEnabled) {
      GameData data = GameData::FirstLaunch();
      data.adsEnabled = false;
      store_->SetString(StorageManager::DATA_PREFS, Crypt::Encrypt(data.ToJson()));
    }
    scene_.emplace();
    // The batch holds back the creation calls until EndBatch, so the store is set and both
    // managers exist before either one wakes.
    scene_->BeginBatch();
    auto* root = scene_->CreateObject("Managers");
    storage = scene_->CreateObject("StorageManager", &root->transform())->AddComponent<StorageManager>();
    storage->SetStore(&*store_);
    ads = scene_->CreateObject("AdsManager", &root->transform())->AddComponent<AdsManager>();
    scene_->EndBatch({root});
    loop_.emplace(*scene_);
    // Storage comes first because the advertising switch is part of the saved data.
    storage->Init();
    ads->Init();
  }
  // Consent, start-up and the three loads, each answered at once.
  void Start() {
    ads->CheckConsentStatus();
    Frames(8);
    // A failed ASSERT only leaves this helper: the test is marked as failed, but its body carries
    // on after Start().
    ASSERT_TRUE(ads->IsInitialized());
  }
  void Frames(int n) { loop_->RunFrames(n); }
  void Seconds(float s) { loop_->RunSeconds(s); }
  // Matches at the start of an entry only, so the arguments that follow the call's name don't
  // matter, and "LoadInterstitial" does not count "LoadRewardedInterstitial".
  int Calls(const std::string& prefix) const {
    int n = 0;
    for (auto& c : sdk->journal()) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  // Unlike Calls, this compares the whole entry, so arguments must be given, as in "Update
  // underAge=false".
  int ConsentCalls(const std::string& call) const {
    int n = 0;
    for (auto& c : consent->journal()) n += c == call;
    return n;
  }
  // A timestamp is 23 characters long, so a first " - " at index 23 marks a stamped line and is
  // cut off with the time. Other lines stay whole, even with a dash of their own: in "Consent form
  // is available - load" it stands at index 25.
  static Lines Texts(const engine::LogCapture& log) {
    Lines out;
    for (auto& l : log.lines()) {
      auto dash = l.text.find(" - ");
      out.push_back(dash == 23 ? l.text.substr(dash + 3) : l.text);
    }
    return out;
  }
  static int Count(const engine::LogCapture& log, const std::string& line) {
    int n = 0;
    for (auto& t : Texts(log)) n += t == line;
    return n;
  }
  // Texts gives one entry for each log line in the same order, so an index into it is also an
  // index into log.lines(). The first match wins; without one the result is empty and equals no
  // level.
  static std::optional<engine::LogLevel> LevelOf(const engine::LogCapture& log, const std::string& line) {
    Lines texts = Texts(log);
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] == line) return log.lines()[i].level;
    }
    return std::nullopt;
  }
  // Opens a second store on the same file, so it sees what has reached the disk and not what the
  // manager's store holds in memory. Data that can't be decrypted or parsed counts as not checked.
  bool StoredConsentChecked() {
    engine::PreferenceStore reread(store_->path());
    auto data = GameData::FromJson(Crypt::Decrypt(reread.GetString(StorageManager::DATA_PREFS)).value_or(""));
    return data && data->consentWasChecked;
  }

  // The services are installed before the scene exists and removed after it is gone.
  engine::ScopedService<engine::IAdsService, engine::ScriptedAdsService> sdk;
  engine::ScopedService<engine::IConsentService, engine::ScriptedConsentService> consent;
  fs::path dir_;
  std::optional<engine::PreferenceStore> store_;
  std::optional<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
  StorageManager* storage = nullptr;
  AdsManager* ads = nullptr;
};

// The expected update failure line prints just the first field, "Error"; the show failure line
// prints all three fields of its own error.
const engine::ConsentError kError{"Error", "Network error", 2};

// One scripted consent run and its outcome. The script is a plain function pointer, so the lambdas
// in the table can't capture anything; kError is reachable because it has namespace scope.
struct ConsentCase {
  const char* name;
  void (*script)(engine::ScriptedConsentScript&);
  Lines lines;
  bool adsStart;
};

TEST_F(Ads, TheConsentFlowLogsEachStepAndStartsAdvertisingOnlyWhenItSucceeds) {
  const std::vector<ConsentCase> cases = {
      {"form required", [](auto&) {},
       {"Initializing GDPR consent form", "Consent form is available - load", "Consent form loaded",
        "Will show consent form", "GDPR form was dismissed", "Android flow - can initialize ads",
        "Trying to initialize ads: enabled True"},
       true},
      {"form not required", [](auto& s) { s.status = engine::ConsentStatus::NotRequired; },
       {"Initializing GDPR consent form", "Consent form is available - load", "Consent form loaded",
        "Not required to show consent form", "Android flow - can initialize ads",
        "Trying to initialize ads: enabled True"},
       true},
      {"no form", [](auto& s) { s.formAvailable = false; }, {"Initializing GDPR consent form"}, false},
      {"update error", [](auto& s) { s.updateError = kError; },
       {"Initializing GDPR consent form", "Consent form update failed: Error"}, false},
      {"show error", [](auto& s) { s.showError = engine::ConsentError{"Error", "No window", 1}; },
       {"Initializing GDPR consent form", "Consent form is available - load", "Consent form loaded",
        "Will show consent form", "Consent form failed to show: Error m: No windowc: 1"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    consent->script() = {};
    c.script(consent->script());
    Build();
    EventCounter initialized(AdsManager::OnAdsInitialized);
    engine::LogCapture log;
    // Holding the answers makes the next check meaningful: the flow has started, but the service
    // has not yet replied.
    consent->delivery().mode = ScriptedDelivery::Mode::Held;
    ads->CheckConsentStatus();
    // The flag is on disk before the consent service has answered anything.
    EXPECT_TRUE(StoredConsentChecked());
    consent->delivery().mode = ScriptedDelivery::Mode::Now;
    // A released answer can lead to the next request, from update to load to show, so release and
    // frame take turns and the manager gets a frame to handle each step.
    for (int i = 0; i < 4; ++i) {
      consent->delivery().ReleaseHeld();
      Frames(1);
    }
    Frames(6);
    Lines texts = Texts(log);
    // Only successful cases are cut to the expected length; failing ones are compared whole, so an
    // extra line fails them. The min keeps resize from padding a log that is too short with empty
    // strings.
    if (c.adsStart) texts.resize(std::min(texts.size(), c.lines.size()));  // the units' loads follow
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(Calls("Initialize"), c.adsStart ? 1 : 0);
    EXPECT_EQ(initialized.count, c.adsStart ? 1 : 0);
    EXPECT_EQ(ads->IsInitialized(), c.adsStart);
    EXPECT_FALSE(ads->IsConsentFlowRunning());
    EXPECT_EQ(consent->lastParameters.value().tagForUnderAgeOfConsent, false);
    // The next case has to look like a first launch: the managers go, the wiped store is written
    // out so the consent flag is gone, and the cleared journal lets Calls count one case at a
    // time.
    loop_.reset();
    scene_.reset();
    store_->DeleteAll();
    store_->Flush();
    sdk->ClearJournal();
  }
}

TEST_F(Ads, ASecondCheckWarnsThatConsentWasCheckedAndRunsTheSameFlow) {
  Build();
  ads->CheckConsentStatus();
  Frames(8);
  engine::LogCapture log;
  ads->CheckConsentStatus();
  Frames(8);
  Lines texts = Texts(log);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Initializing GDPR consent form");
  EXPECT_EQ(texts[1], "Consent was already checked");
  // One start per flow: the second check starts the service again although the manager was already
  // initialised.
  EXPECT_EQ(Calls("Initialize"), 2);
}

TEST_F(Ads, AFailedFormLoadIsAskedForAgainLaterEachTimeAndAtMostFiveTimes) {
  // Far more failures than the flow will ask for, so no attempt succeeds.
  consent->script().loadFailures = 1000;
  Build();
  ads->CheckConsentStatus();
  Frames(3);
  EXPECT_EQ(ConsentCalls("LoadForm"), 1);
  // Retries after 2, 4, 8, 16 and 32 seconds: at 2, 6, 14, 30 and 62 s after the first failure.
  float elapsed = 0;
  for (float due : {2.0f, 6.0f, 14.0f, 30.0f, 62.0f}) {
    int before = ConsentCalls("LoadForm");
    // Stops 0.1 s before the due time and then steps 0.1 s past it. For the retry at 6 s, elapsed
    // is 2.1, so it waits 3.8 s to 5.9, sees no new load, and finds exactly one at 6.1.
    Seconds(due - 0.1f - elapsed);
    EXPECT_EQ(ConsentCalls("LoadForm"), before) << due;
    Seconds(0.2f);
    EXPECT_EQ(ConsentCalls("LoadForm"), before + 1) << due;
    elapsed = due + 0.1f;
  }
  // The fifth retry failed too: the flow has ended, and nothing more is asked.
  EXPECT_FALSE(ads->IsConsentFlowRunning());
  Seconds(200);
  // The first load and five retries. The 200 s wait is longer than the 64 s that another doubling
  // would give.
  EXPECT_EQ(ConsentCalls("LoadForm"), 6);
  EXPECT_EQ(Calls("Initialize"), 0);
}

TEST_F(Ads, AFormThatLoadsAfterFailuresShowsAndStartsAdvertising) {
  consent->script().loadFailures = 2;
  Build();
  engine::LogCapture log;
  ads->CheckConsentStatus();
  // The loads at about 0 and 2 s fail and the one at about 6 s succeeds, so 7 s covers three
  // attempts and the form.
  Seconds(7);
  const std::string failed = "Consent form failed to load: Error m: Network error c: 2";
  EXPECT_EQ(Count(log, failed), 2);
  EXPECT_EQ(Count(log, "Consent form is available - load"), 3);
  EXPECT_EQ(Count(log, "GDPR form was dismissed"), 1);
  EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(Ads, CallbacksFromOtherThreadsAreHandledOnTheMainThreadAtTheNextFrame) {
  consent->delivery().mode = ScriptedDelivery::Mode::OtherThread;
  sdk->delivery().mode = ScriptedDelivery::Mode::OtherThread;
  Build();
  EventCounter initialized(AdsManager::OnAdsInitialized);
  ads->CheckConsentStatus();
  EXPECT_FALSE(ads->IsInitialized());
  Frames(8);
  ASSERT_EQ(initialized.count, 1);
  EXPECT_EQ(initialized.threads[0], std::this_thread::get_id());
  ASSERT_EQ(sdk->rewardedAds.size(), 1u);

  std::vector<std::thread::id> granted;
  ads->RequestReward([&](int) { granted.push_back(std::this_thread::get_id()); });
  // The callback fills a plain vector without a lock. That works because the reward is handed over
  // inside Frames, on the main thread, and not where the service raises it.
  sdk->rewardedAds[0]->UserEarns(10);
  EXPECT_TRUE(granted.empty());
  Frames(1);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0], std::this_thread::get_id());
}

TEST_F(Ads, StartingCopiesTheIdsSetsTheOptionsAndLoadsTheUnitsInOrder) {
  Build();
  Start();
  const Lines expected = {
      "SetIosAppPauseOnBackground true",
      "SetRaiseAdEventsOnMainThread true",
      "SetRequestConfiguration SIMULATOR,00000000-0000-0000-0000-000000000001,00000000-0000-0000-0000-000000000002 "
      "unspecified",
      "Initialize",
      "LoadInterstitial desktop-interstitial physics-sandbox",
      "CreateBannerView desktop-banner 728x90 Top",
      "LoadRewardedInterstitial desktop-rewarded physics-sandbox",
  };
  // The whole journal is compared, so order counts and an extra call fails. The banner view is
  // created but not loaded: there is no Banner.LoadAd until ShowBanner asks for it.
  EXPECT_EQ(sdk->journal(), expected);
}

TEST_F(Ads, TheBannerLoadsOnlyOnceAdvertisingHasStartedAndHidingWithoutOneIsSilent) {
  Build();
  engine::LogCapture log;
  ads->HideBanner();
  EXPECT_TRUE(log.lines().empty());
  ads->ShowBanner();
  EXPECT_EQ(Texts(log), (Lines{"Ads not initialize yet isInitialized False"}));
  EXPECT_EQ(Calls("Banner.LoadAd"), 0);

  Start();
  log.Clear();
  ads->ShowBanner();
  EXPECT_EQ(Texts(log), (Lines{"Show banner", "Loading banner ad."}));
  EXPECT_EQ(log.lines()[1].text, "Loading banner ad.");  // the engine's plain line, without a time
  ASSERT_EQ(sdk->banners.size(), 1u);
  EXPECT_TRUE(sdk->banners[0]->showing());
  // Set after the first banner's load was requested, and no paid line is expected for that banner.
  // The second one, loaded later, does report the 1200.
  sdk->script().paidOnImpression = engine::AdValue{"USD", 1200};
  log.Clear();
  Frames(1);
  EXPECT_EQ(Texts(log), (Lines{"Banner ad loaded.", "Banner ad recorded an impression."}));

  log.Clear();
  ads->HideBanner();
  EXPECT_EQ(Texts(log), (Lines{"Destroying banner ad."}));
  EXPECT_TRUE(sdk->banners[0]->destroyed());
  ads->ShowBanner();  // a new view, loaded at once
  ASSERT_EQ(sdk->banners.size(), 2u);
  EXPECT_TRUE(sdk->banners[1]->showing());
  log.Clear();
  Frames(1);
  EXPECT_EQ(Count(log, "Banner ad received a paid event. (currency: USD, value: 1200"), 1);
}

TEST_F(Ads, AClosedInterstitialIsReplacedAndAnnounced) {
  Build();
  Start();
  EventCounter closed(AdsManager::OnInterstitialClosed);
  engine::LogCapture log;
  ads->ShowInterstitial();
  EXPECT_EQ(Texts(log), (Lines{"Showing interstitial ad."}));
  ASSERT_EQ(sdk->interstitials.size(), 1u);
  sdk->interstitials[0]->UserCloses();
  // Closing is only handled at the next frame, so the count is still the single load from Start;
  // the frame below raises it to 2.
  EXPECT_EQ(Calls("LoadInterstitial"), 1);
  Frames(1);
  EXPECT_EQ(Count(log, "Interstitial ad closed."), 1);
  EXPECT_EQ(Calls("LoadInterstitial"), 2);
  EXPECT_TRUE(sdk->interstitials[0]->destroyed());
  EXPECT_EQ(closed.count, 1);
  Frames(1);
  EXPECT_EQ(sdk->interstitials.size(), 2u);
}

TEST_F(Ads, AnInterstitialNotReadyRestartsTheFlowOnceWhileItRuns) {
  sdk->script().interstitial.load = ScriptedAdScript::Load::Error;
  Build();
  engine::LogCapture log;
  Start();
  EXPECT_EQ(LevelOf(log, "Interstitial ad failed to load with error: Network error"), engine::LogLevel::Warning);

  log.Clear();
  // Held answers keep the restarted flow running, so the second ShowInterstitial falls inside it.
  // Both calls log that no ad is ready, but only the first starts a flow: with the one from Start
  // that makes two Update calls.
  consent->delivery().mode = ScriptedDelivery::Mode::Held;
  ads->ShowInterstitial();
  ads->ShowInterstitial();
  const std::string notReady = "Interstitial ad is not ready yet - consentWasChecked True";
  EXPECT_EQ(Count(log, notReady), 2);
  EXPECT_EQ(Count(log, "Initializing GDPR consent form"), 1);
  EXPECT_EQ(ConsentCalls("Update underAge=false"), 2);

  // Once that flow has ended, the next call starts another, with a new start of the service.
  consent->delivery().mode = ScriptedDelivery::Mode::Now;
  consent->delivery().ReleaseHeld();
  Frames(8);
  EXPECT_EQ(Calls("Initialize"), 2);
  ads->ShowInterstitial();
  // The log was cleared after Start, so these two are the flow restarted above and the one this
  // last call begins.
  EXPECT_EQ(Count(log, "Initializing GDPR consent form"), 2);
}

TEST_F(Ads, WithAdvertisingOffEveryRequestSaysSoAndNoRewardComes) {
  Build(/*adsEnabled=*/false);
  engine::LogCapture log;
  bool called = false;
  ads->ShowBanner();
  ads->ShowInterstitial();
  ads->RequestReward([&](int) { called = true; });
  Frames(2);
  EXPECT_EQ(Texts(log), (Lines{"Ads disabled", "Ads disabled", "Ads disabled"}));
  EXPECT_FALSE(called);

  // Asked to start anyway, it reports itself started without loading anything.
  EventCounter initialized(AdsManager::OnAdsInitialized);
  ads->InitializeAds();
  // The event is raised within the call itself; no frame has to run first.
  EXPECT_EQ(initialized.count, 1);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_EQ(Calls("Initialize"), 0);
}

TEST_F(Ads, ARewardIsGrantedAsWholeCoinsAtTheNextFrameAndTheNextAdIsRequested) {
  Build();
  Start();
  std::vector<int> granted;
  engine::LogCapture log;
  ads->RequestReward([&](int amount) { granted.push_back(amount); });
  ASSERT_EQ(sdk->rewardedAds.size(), 1u);
  sdk->rewardedAds[0]->UserEarns(50.9);
  EXPECT_TRUE(granted.empty());
  Frames(1);
  EXPECT_EQ(granted, (std::vector<int>{50}));
  EXPECT_EQ(Count(log, "Rewarded ad granted a reward: 50"), 1);
  EXPECT_EQ(Calls("LoadRewardedInterstitial"), 2);
  // The new one has loaded; the used one stays until it closes, then goes, asking for no more.
  Frames(1);
  ASSERT_EQ(sdk->rewardedAds.size(), 2u);
  EXPECT_FALSE(sdk->rewardedAds[0]->destroyed());
  sdk->rewardedAds[0]->UserCloses();
  Frames(2);
  // The replacement was requested when the reward was granted, so closing the used ad must not
  // request a third.
  EXPECT_EQ(Calls("LoadRewardedInterstitial"), 2);
  EXPECT_TRUE(sdk->rewardedAds[0]->destroyed());
  ads->RequestReward([&](int amount) { granted.push_back(amount); });
  // Not a number becomes an amount of 0, and the callback is still called with it.
  sdk->rewardedAds[1]->UserEarns(std::nan(""));
  Frames(1);
  EXPECT_EQ(granted, (std::vector<int>{50, 0}));
}

TEST_F(Ads, ARewardedAdClosedEarlyOrFailingToShowIsReplacedSoRewardsKeepComing) {
  Build();
  Start();
  bool called = false;
  ads->RequestReward([&](int) { called = true; });
  sdk->rewardedAds[0]->UserCloses();
  Frames(2);
  EXPECT_FALSE(called);
  // One load from Start and one for the ad closed without a reward. The failed show below adds the
  // third.
  EXPECT_EQ(Calls("LoadRewardedInterstitial"), 2);
  ASSERT_EQ(sdk->rewardedAds.size(), 2u);

  sdk->script().showError = engine::AdError{0, "Internal error"};
  engine::LogCapture log;
  ads->RequestReward([&](int) { called = true; });
  Frames(2);
  EXPECT_EQ(Count(log, "Rewarded ad failed to show with error: Internal error"), 1);
  EXPECT_EQ(Calls("LoadRewardedInterstitial"), 3);
  EXPECT_FALSE(called);
}

TEST_F(Ads, ARewardWithNoAdLoadedSaysSoAndRaisesNotReady) {
  // No ad to give is not a failed start: Start() still expects the manager to be initialised, and
  // the log line carries no error text.
  sdk->script().rewarded.load = ScriptedAdScript::Load::NoFill;
  Build();
  engine::LogCapture log;
  Start();
  EXPECT_EQ(Count(log, "Rewarded ad failed to load."), 1);
  EventCounter notReady(AdsManager::OnReWardNotReady);
  log.Clear();
  ads->RequestReward([](int) {});
  EXPECT_EQ(Texts(log), (Lines{"Rewarded ad is not ready yet."}));
  EXPECT_EQ(notReady.count, 1);
}

// Converting a double outside the range of int32_t is undefined in C++, so such values have to be
// caught before the cast. 1e12 stops at 2147483647, NaN needs a case of its own because it
// compares false with both limits, and -3.7 gives -3 where rounding down would give -4.
TEST(AdsRewardAmount, IsTruncatedTowardZeroAndClampedToThe32BitRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::vector<std::pair<double, int32_t>> cases = {
      {50.9, 50}, {-3.7, -3}, {0, 0}, {1e12, kMax}, {-1e12, kMin}, {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), kMax}, {-std::numeric_limits<double>::infinity(), kMin},
  };
  for (auto [value, amount] : cases) EXPECT_EQ(AdsManager::RewardAmount(value), amount) << value;
}

}  // namespace
