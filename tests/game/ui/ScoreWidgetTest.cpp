// The coin counter: bursts of flying coins from a fixed pool, what lands in the stored
// balance and when it is saved, and the counting animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/Crypt.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/AnimatedTextCounter.h"
#include "game/ui/CollectedCoin.h"
#include "game/ui/ScoreWidget.h"

using namespace game;

namespace {

// Builds a small scene around one ScoreWidget, with a real StorageManager writing to a temporary
// folder, and runs it frame by frame. A hit sends coins from the pool to the icon; each landing
// pays into the stored balance, and the end of the burst logs one event and writes the record.
// Tests compare three separate places: the balance in memory, the record on disk and the text
// shown. Counting with the animator changes the shown value alone. Each test starts at a balance
// of 40, already saved.
class CoinCounter : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("coins_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Opened after the folder was emptied, so no balance is carried over from an earlier test.
    store_.emplace((dir_ / "prefs.json").string());
    ASSERT_TRUE(content_.LoadDirectory(RAGDOLL_TEST_DATA "/game_ui")) << content_.errors().front();
    scene_.emplace();
    scene_->AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()));
    loop_.emplace(*scene_);
    loop_->SetRenderingEnabled(false);
    // The tree and its references are put together inside the batch, so EndBatch is handed a
    // finished root.
    scene_->BeginBatch();
    auto* root = scene_->CreateObject("Root");
    storage = scene_->CreateObject("StorageManager", &root->transform())->AddComponent<StorageManager>();
    storage->SetStore(&*store_);
    auto* soundObject = scene_->CreateObject("SoundManager", &root->transform());
    auto* sound = soundObject->AddComponent<SoundManager>();
    sound->uiAudioSource = soundObject->AddComponent<engine::AudioSource>();
    hud = scene_->CreateObject("Hud", &root->transform());
    auto* counterObject = scene_->CreateObject("Counter", &hud->transform());
    text = counterObject->AddComponent<engine::ui::Text>();
    counter = counterObject->AddComponent<AnimatedTextCounter>();
    widget = counterObject->AddComponent<ScoreWidget>();
    widget->scoreText = text;
    widget->textAnimator = counter;
    widget->collectablePf.id = "coin";
    // The holder hangs under the root beside the HUD, not below it. Hiding the HUD therefore
    // leaves the flying coins active, which the test of a hidden HUD relies on.
    widget->coinHolder = scene_->CreateObject("Coins", &root->transform());
    auto* icon = scene_->CreateObject("Icon", &counterObject->transform());
    icon->transform().SetPosition({8, 6, 0});
    widget->iconLocation = icon;
    scene_->EndBatch({root});
    storage->Init();
    // Stored before the widget reads it, so memory, disk and counter agree on 40 when a test
    // begins.
    storage->SetScore(40, true);
    widget->SetScore(storage->GetScore());
  }
  void TearDown() override {
    // The scene goes while the store is still alive, because the storage manager in it holds a
    // pointer to that store.
    scene_.reset();
    std::filesystem::remove_all(dir_);
  }

  void Frames(int n) { loop_->RunFrames(n); }
  void Seconds(float s) { loop_->RunSeconds(s); }
  int Flying() const {
    int n = 0;
    for (auto& c : widget->coinInstances) n += c->isMoving();
    return n;
  }
  // What the record on disk holds.
  int SavedScore() const {
    // A second store reads the file afresh, so a balance that is merely in memory does not show up
    // here.
    engine::PreferenceStore disk((dir_ / "prefs.json").string());
    auto text = Crypt::Decrypt(disk.GetString(StorageManager::DATA_PREFS));
    auto data = text ? GameData::FromJson(*text) : std::nullopt;
    // A record that is missing, cannot be decrypted or cannot be parsed gives -1, which no test
    // expects as a balance.
    return data ? data->score : -1;
  }
  // Amounts of the earning events in the order they were logged. The amount must be the event's
  // first parameter and a 64-bit integer, or std::get throws.
  std::vector<int64_t> Earned(const engine::ScopedRecordingAnalytics& a) const {
    std::vector<int64_t> out;
    for (auto& e : a.events()) {
      if (e.name == engine::analytics::kEventEarnVirtualCurrency) out.push_back(std::get<int64_t>(e.parameters[0].value));
    }
    return out;
  }

  std::filesystem::path dir_;
  std::optional<engine::PreferenceStore> store_;
  engine::ContentDatabase content_;
  std::optional<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
  // These point into the scene, which owns the objects; they are dead once TearDown has dropped
  // it.
  StorageManager* storage = nullptr;
  engine::GameObject* hud = nullptr;
  engine::ui::Text* text = nullptr;
  AnimatedTextCounter* counter = nullptr;
  ScoreWidget* widget = nullptr;
};

}  // namespace

TEST(CoinMaths, ACoinIsWorthATenthOfTheHitRoundedUpAndCountsStepAwayFromZero) {
  ScoreWidget w;
  // Rounding up means 11 gives 1.1 and so 2, while 10 stays at 1 and 0 stays worthless.
  for (auto [value, worth] : {std::pair{5, 1}, {10, 1}, {11, 2}, {20, 2}, {25, 3}, {0, 0}, {100, 10}}) {
    EXPECT_EQ(w.CoinWorth(value), worth) << value;
  }
  // Over 1 second at 30 steps, 100 needs 3.33 a step and takes 4; -50 needs -1.67 and takes -2.
  // Rounding away from zero keeps a small amount such as 5 from getting a step of 0.
  for (auto [amount, step] : {std::pair{100, 4}, {30, 1}, {31, 2}, {5, 1}, {-20, -1}, {-50, -2}, {0, 0}}) {
    EXPECT_EQ(AnimatedTextCounter::StepFor(amount, 1, 30), step) << amount;
  }
}

TEST_F(CoinCounter, AHitFliesFiveCoinsThatPayOnLandingAndTheBurstEndsWithOneEventAndOneSave) {
  engine::ScopedRecordingAnalytics analytics;
  ASSERT_EQ(widget->coinInstances.size(), 10u);
  // A hit of 10 makes each of the five coins worth 1, so the balance should go from 40 to 45.
  widget->IncreaseScoreByFromOrigin(10, {-3, 2, 0});
  EXPECT_EQ(Flying(), 5);
  Seconds(0.75f);
  EXPECT_EQ(storage->GetScore(), 40);  // in flight for at least 0.8 s
  // The first landing pays at once; the record is saved only when the last has landed.
  for (int i = 0; i < 60 && storage->GetScore() == 40; ++i) Frames(1);
  EXPECT_GT(storage->GetScore(), 40);
  // If the last coins land in the same frame as the first, the save has already happened, so the
  // old record is expected only while some still fly.
  if (Flying() > 0) {
    EXPECT_EQ(SavedScore(), 40);
  }
  Seconds(0.5f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(storage->GetScore(), 45);
  EXPECT_EQ(SavedScore(), 45);
  EXPECT_EQ(text->text, "45");
  EXPECT_EQ(Earned(analytics), (std::vector<int64_t>{5}));
  // Each coin ended at the icon.
  for (auto& c : widget->coinInstances) {
    // Five of the ten pooled coins were not needed; the value picks out those that carried
    // something.
    if (c->value) {
      EXPECT_NEAR(c->transform().position().x, 8, 0.05f);
    }
  }
}

TEST_F(CoinCounter, OverlappingBurstsAddUpAndEndTogetherWhileAFullPoolDropsCoinsUnpaid) {
  engine::ScopedRecordingAnalytics analytics;
  widget->IncreaseScoreByFromOrigin(10, {});
  // Worth 3 a coin, this takes the other five of the pool: 5 x 1 and 5 x 3 make the 20 that is
  // paid and logged as a single event.
  widget->IncreaseScoreByFromOrigin(25, {});
  widget->IncreaseScoreByFromOrigin(100, {});  // no coin left to carry it
  EXPECT_EQ(Flying(), 10);
  Seconds(1.5f);
  EXPECT_EQ(storage->GetScore(), 40 + 5 + 15);
  EXPECT_EQ(Earned(analytics), (std::vector<int64_t>{20}));

  // Seven in flight and a hit: three more fly.
  for (int i = 0; i < 7; ++i) widget->coinInstances[i]->MoveToTarget({}, {1, 1, 0}, 1);
  widget->IncreaseScoreByFromOrigin(20, {});
  EXPECT_EQ(Flying(), 10);
  // Three coins at 2 each. The 20 of the finished burst is gone from the sum.
  EXPECT_EQ(widget->currentCoinEarned, 6);
}

TEST_F(CoinCounter, ABurstOfWorthlessCoinsStillEndsAndTheNextBurstIsLoggedOnItsOwn) {
  engine::ScopedRecordingAnalytics analytics;
  widget->IncreaseScoreByFromOrigin(0, {});
  Seconds(1.4f);
  EXPECT_EQ(storage->GetScore(), 40);
  // The burst's end does not depend on coins being worth something: an event is logged with 0.
  EXPECT_EQ(Earned(analytics), (std::vector<int64_t>{0}));
  widget->IncreaseScoreByFromOrigin(11, {});
  Seconds(1.4f);
  // Five coins at 2 make 10, with nothing carried over from the burst before.
  EXPECT_EQ(Earned(analytics), (std::vector<int64_t>{0, 10}));
  EXPECT_EQ(SavedScore(), 50);
}

TEST_F(CoinCounter, CoinsGrantedElsewhereDuringABurstAreKeptAndShownWhenItEnds) {
  widget->IncreaseScoreByFromOrigin(10, {});
  Seconds(0.5f);
  storage->IncreaseCoinsBy(100);  // a reward stored on its own
  Seconds(1.0f);
  // 40 + 5 + 100: landing coins add to the balance as it stands, so the reward that came in
  // between is not overwritten.
  EXPECT_EQ(storage->GetScore(), 145);
  EXPECT_EQ(SavedScore(), 145);
  EXPECT_EQ(text->text, "145");
  EXPECT_EQ(widget->currentValue, 145);
}

TEST_F(CoinCounter, ABurstStillLandsAndIsSavedWhenTheHudIsHiddenMidFlight) {
  engine::ScopedRecordingAnalytics analytics;
  widget->IncreaseScoreByFromOrigin(20, {});
  Seconds(0.3f);
  hud->SetActive(false);
  Seconds(1.2f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(SavedScore(), 50);
  EXPECT_EQ(Earned(analytics), (std::vector<int64_t>{10}));
  hud->SetActive(true);
  // Checked without running a frame: the text is refreshed as the HUD is activated.
  EXPECT_EQ(text->text, "50");
}

TEST_F(CoinCounter, CountingShowsEveryStepAThirtiethApartAndTheValueChangesAtOnce) {
  std::vector<int> shown;
  counter->OnCountEvent.Add([&](int v) { shown.push_back(v); });
  widget->SetScore(250);
  widget->IncreaseScoreByWithAnimator(100);
  EXPECT_EQ(widget->currentValue, 350);
  EXPECT_EQ(storage->GetScore(), 40);  // counting stores nothing
  loop_->RunFrames(13, 1.0f / 60);     // just past 0.2 s: the first step at once, then one every 1/30 s
  // Thirteen frames are 0.217 s: one step at the start and six more at each thirtieth up to 0.2 s.
  EXPECT_EQ(shown.size(), 7u);
  Seconds(1.0f);
  ASSERT_EQ(shown.size(), 25u);
  // From 250 in steps of 4 the display runs 254, 258 and so on, reaching 350 at the 25th.
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 254 + 4 * static_cast<int>(i));
  EXPECT_EQ(text->text, "350");

  shown.clear();
  widget->IncreaseScoreByWithAnimator(-50);
  Seconds(1.0f);
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(shown.front(), 348);
  EXPECT_EQ(shown.back(), 300);
  EXPECT_EQ(text->text, "300");
}

TEST_F(CoinCounter, ACountStartedDuringAnotherAndCoinsLandingMeanwhileEndOnTheCountersValue) {
  widget->SetScore(250);
  widget->IncreaseScoreByWithAnimator(100);  // a reward counting up
  Seconds(0.2f);
  widget->IncreaseScoreByWithAnimator(-50);  // an unlock counting down meanwhile
  widget->IncreaseScoreBy(3);                // and a coin landing
  Seconds(1.5f);
  // 250 + 100 - 50 + 3. Whichever count ends last, the text must settle on this value.
  EXPECT_EQ(widget->currentValue, 303);
  EXPECT_EQ(text->text, "303");
}

TEST_F(CoinCounter, BeingShownAgainShowsTheStoredBalance) {
  widget->IncreaseScoreByWithAnimator(500);
  Seconds(1.2f);
  // 500 over 30 steps rounds up to 17, and 29 such steps make 493, so the last one has to be cut
  // short to end on 540.
  EXPECT_EQ(text->text, "540");
  hud->SetActive(false);
  hud->SetActive(true);
  // The 500 was counted but not stored, so showing the HUD again falls back to the balance of 40.
  EXPECT_EQ(text->text, "40");
  EXPECT_EQ(widget->currentValue, 40);
}
