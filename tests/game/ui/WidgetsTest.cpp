// The small pieces: the side menu's toggle, the reset button, the shop's reward widget, the
// rate and share buttons, the rate prompt's answer, the damage popup and the sprite-atlas swap.
#include <gtest/gtest.h>

#include "engine/platform/ScriptedAdsService.h"
#include "engine/platform/ScriptedReviewService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/Crypt.h"
#include "game/ui/DemagePopup.h"
#include "game/ui/RateSharePoppupDialog.h"
#include "game/ui/RateWidget.h"
#include "game/ui/ResetButton.h"
#include "game/ui/RewardWidget.h"
#include "game/ui/ShareWidget.h"
#include "game/ui/SideMenu.h"
#include "game/ui/SpriteAtlasHelper.h"
#include "tests/game/ui/ScreenFixture.h"

using namespace game;

namespace {

using Widgets = uitest::AllScreens;

// Reads the balance from the preferences file through a store of its own, so a match proves the
// score was written to disk and not just held in memory. If the saved text does not give a
// GameData, the result is -1, which no expected balance equals.
int StoredScore(const std::filesystem::path& prefs) {
  engine::PreferenceStore again(prefs.string());
  auto saved = GameData::FromJson(Crypt::Decrypt(again.GetString(StorageManager::DATA_PREFS)).value_or(""));
  return saved ? saved->score : -1;
}

}  // namespace

TEST_F(Widgets, TheSideMenuFlipsItsClosedFlagOnEachToggle) {
  BuildAll();
  auto* toggle = AddButton(hud, "Toggle");
  auto* animator = toggle->gameObject().AddComponent<engine::ui::Animator>();
  std::vector<std::string> errors;
  animator->SetGraph(engine::ui::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "IsClosed", "type": "bool"}], "states": [{"name": "Idle"}]})"),
      errors));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto* menu = toggle->gameObject().AddComponent<SideMenu>();
  menu->toggleButton = toggle;
  menu->animator = animator;
  Frames(1);
  hud->Show();
  toggle->Press();
  EXPECT_TRUE(animator->GetBool(SideMenu::OPEN_CLOSE_PARAM));
  toggle->Press();
  EXPECT_FALSE(animator->GetBool(SideMenu::OPEN_CLOSE_PARAM));
  // Hidden and shown again, the HUD dropped the menu's listener and the menu added it back.
  hud->Hide();
  hud->Show();
  int clicks = Clicks();
  toggle->Press();
  // The flag was false before this press. Exactly one listener turns it true; none, or a doubled
  // one flipping it twice, would leave it false.
  EXPECT_TRUE(animator->GetBool(SideMenu::OPEN_CLOSE_PARAM));
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(Widgets, TheResetButtonClearsEverythingPlaced) {
  BuildAll();
  auto* button = AddButton(hud, "ResetButton");
  button->gameObject().AddComponent<ResetButton>()->resetButton = button;
  IntoLevel();
  auto* container = SpawnManager::Instance()->GetSpawnContainer();
  // Bare objects do for placed ones, because the reset goes by the container's children.
  scene_->CreateObject("Crate", &container->transform());
  scene_->CreateObject("Doll", &container->transform());
  button->Press();
  Frames(1);
  EXPECT_EQ(container->transform().childCount(), 0);
}

TEST_F(Widgets, TheShopHoldsOneRewardWidgetWhoseCoinsAreStoredAtOnce) {
  BuildAll();
  Frames(1);
  shop->Show();
  shop->Hide();
  shop->Show();
  ASSERT_NE(shop->rw.Get(), nullptr);
  EXPECT_EQ(shop->GetComponentsInChildren<RewardWidget>(true).size(), 1u);

  engine::ScopedRecordingAnalytics analytics;
  int before = storage->GetScore();
  shop->rw->button->Press();
  ASSERT_FALSE(analytics.events().empty());
  // The event carries the balance from before the reward. Only the last event is compared, so
  // others may come ahead of it.
  EXPECT_EQ(analytics.events().back(), (engine::AnalyticsEvent{"request_reward", {{"score", before}}}));
  engine::LogCapture log;
  // No ad can run offline, so the grant is called by hand.
  shop->rw->RewardGranted(100);
  EXPECT_TRUE(log.Contains("Successs got reward of 100"));
  EXPECT_EQ(storage->GetScore(), before + 100);

  // Dismissed over the menu the banner comes back; in a level it does not.
  log.Clear();
  Press(shop, "DismissButton");
  // With advertising not started, this log line is the trace of the attempt to bring the banner
  // back.
  EXPECT_TRUE(log.Contains("Ads not initialize yet isInitialized False"));
  Seconds(0.3f);
  hud->Show();
  shop->Show();
  // The line from the first dismissal must go, or the check that no banner was asked for would
  // find it.
  log.Clear();
  Press(shop, "DismissButton");
  EXPECT_FALSE(log.Contains("Ads not initialize yet"));
}

// Advertising started by hand (the fixture is offline), then the shop's video watched to the
// end: over the main menu only the stored balance grows; in a level the counter grows too.
TEST_F(Widgets, AWatchedVideoFromTheShopStoresItsCoinsAndCountsThemOnlyInALevel) {
  // Stands in for the ads SDK until the test ends, and is set up before the screens are built.
  engine::ScopedService<engine::IAdsService, engine::ScriptedAdsService> sdk;
  BuildAll();
  Frames(1);
  AdsManager::Instance()->InitializeAds();
  Frames(3);
  shop->Show();
  int before = storage->GetScore();
  shop->rw->button->Press();
  ASSERT_EQ(sdk->rewardedAds.size(), 1u);
  sdk->rewardedAds[0]->UserEarns(100);
  Frames(1);
  EXPECT_EQ(storage->GetScore(), before + 100);
  EXPECT_EQ(StoredScore(dir_ / "prefs.json"), before + 100);
  EXPECT_EQ(game->currentGameStats.totalScore, 0);

  shop->Hide();
  IntoLevel();
  shop->Show();
  Frames(3);
  shop->rw->button->Press();
  ASSERT_EQ(sdk->rewardedAds.size(), 2u);
  sdk->rewardedAds[1]->UserEarns(100);
  Frames(1);
  // Both rewards are in the balance, while the level's total below counts only the one earned
  // inside it.
  EXPECT_EQ(storage->GetScore(), before + 200);
  EXPECT_EQ(StoredScore(dir_ / "prefs.json"), before + 200);
  EXPECT_EQ(game->currentGameStats.totalScore, 100);
}

TEST_F(Widgets, RatingAsksForTheReviewClicksLogsTheBalanceAndSetsTheFlag) {
  // One outcome of the review flow and the log lines it must leave. When the request fails the
  // flow ends there, so that case's launch code has no effect and a single line is expected.
  struct Case {
    engine::ReviewErrorCode request, launch;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError,
       {"Review flow info received", "Review flow launch success"}},
      {engine::ReviewErrorCode::ServiceUnavailable, engine::ReviewErrorCode::NoError,
       {"Failed to get review flow with error: ServiceUnavailable"}},
      {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::InternalError,
       {"Review flow info received", "Failed to launch review flow with error: InternalError"}},
  };
  for (const Case& c : cases) {
    engine::ScopedService<engine::IReviewService, engine::ScriptedReviewService> review;
    review->state().requestError = c.request;
    review->state().launchError = c.launch;
    // Answers wait until ReleaseHeld, so the checks right after the press see the request alone,
    // with no launch yet.
    review->state().delivery.mode = engine::ScriptedDelivery::Mode::Held;
    // Each case starts from an empty store, or the rate flag set by the case before would make the
    // DidRequestRate check pass by itself.
    store_->DeleteAll();
    store_->Flush();
    BuildAll();
    // Outside every panel, so the click heard is the widget's own.
    scene_->BeginBatch();
    auto* button = AddButton(&ui(), "RateButton");
    button->gameObject().AddComponent<RateWidget>()->button = button;
    scene_->EndBatch({&button->gameObject()});
    Frames(1);
    EXPECT_EQ(review->clientsCreated, 1);
    storage->SetScore(42, true);
    engine::ScopedRecordingAnalytics analytics;
    int clicks = Clicks();
    button->Press();
    // All in the same frame: the review asked for, the click, the event, the flag.
    EXPECT_EQ(review->journal(), (std::vector<std::string>{"RequestReviewFlow"}));
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(analytics.events(), (std::vector<engine::AnalyticsEvent>{{"rate_requested", {{"score", 42}}}}));
    EXPECT_TRUE(storage->DidRequestRate());

    engine::LogCapture log;
    // The launch is asked for only after the request's answer, so one release is not enough. The
    // extra round shows that nothing more is logged.
    for (int i = 0; i < 3; ++i) {
      review->state().delivery.ReleaseHeld();
      Frames(1);
    }
    std::vector<std::string> texts;
    // Keeps what follows the first " - ", whose length is the 3 added. Without that separator npos
    // + 3 wraps round to 2, so the text would merely lose two characters and the comparison below
    // would fail.
    for (auto& l : log.lines()) texts.push_back(l.text.substr(l.text.find(" - ") + 3));
    EXPECT_EQ(texts, c.lines);
  }
}

TEST_F(Widgets, SharingSendsTheMessageAndLinkAsATextIntentAndSetsTheFlag) {
  engine::ScopedService<engine::IShareService, engine::ScriptedShareService> share;
  BuildAll();
  scene_->BeginBatch();
  auto* button = AddButton(&ui(), "ShareButton");
  auto* widget = button->gameObject().AddComponent<ShareWidget>();
  widget->button = button;
  scene_->EndBatch({&button->gameObject()});
  Frames(1);
  storage->SetScore(7, true);
  engine::ScopedRecordingAnalytics analytics;
  button->Press();
  EXPECT_EQ(analytics.events(), (std::vector<engine::AnalyticsEvent>{{"request_share", {{"score", 7}}}}));
  EXPECT_TRUE(storage->DidRequestShare());
  ASSERT_EQ(share->started.size(), 1u);
  // This refers into the list of started shares, which grows at the next press, so it is read only
  // before then.
  const engine::Intent::Chooser& sent = share->started[0];
  EXPECT_EQ(sent.title, "Share via");
  EXPECT_EQ(sent.target.action, engine::Intent::ACTION_SEND);
  EXPECT_EQ(sent.target.type, "text/plain");
  // Without a store link the message ends in a bare line break.
  EXPECT_EQ(sent.target.Extra(engine::Intent::EXTRA_TEXT), "Check out this awesome game! #MadeWithSDL #GameDev\n");
  widget->androidLink = "https://example.com/store";
  widget->shareText = "Look";
  // Link and text are read at the press, not when the widget is built, and the flag set by the
  // first share does not block a second.
  button->Press();
  ASSERT_EQ(share->started.size(), 2u);
  EXPECT_EQ(share->started[1].target.Extra(engine::Intent::EXTRA_TEXT), "Look\nhttps://example.com/store");
}

TEST_F(Widgets, RemindMeLaterCountsClosesThePromptAndTellsAnalytics) {
  Build([&] {
    auto* prompt = AddPanel<RateSharePoppupDialog>("Prompt");
    AddButton(prompt, "RemindMeLaterButton");
  });
  Frames(1);
  auto* prompt = ui().GetPanel<RateSharePoppupDialog>();
  ui().ShowRateANdShareDialog();
  engine::ScopedRecordingAnalytics analytics;
  prompt->transform().Find("RemindMeLaterButton")->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(storage->GetRemindMeLaterCount(), 1);
  EXPECT_EQ(analytics.events().back().name, "remind_me_later_to_share_and_rate");
  // The prompt takes a moment to close, so it is checked after a short wait and not right after
  // the press.
  Seconds(0.25f);
  EXPECT_FALSE(Shown(prompt));
}

TEST_F(Widgets, ADamagePopupRisesThenFadesAndGoes) {
  Build([] {});
  scene_->BeginBatch();
  auto* o = scene_->CreateObject("Popup", &uiRoot->transform());
  auto* text = o->AddComponent<engine::ui::Text>();
  auto* popup = o->AddComponent<DemagePopup>();
  popup->text = text;
  popup->lifeTime = 0.5f;
  scene_->EndBatch({o});
  popup->SetDemage(42);
  EXPECT_EQ(text->text, "42");
  // A handle turns false when its object is destroyed, whereas o and text would dangle after the
  // last wait.
  engine::Handle<engine::GameObject> handle = o;
  float y = o->transform().position().y;
  Seconds(0.4f);
  // After 0.4 s of its 0.5 s life the popup has risen about 40, roughly 100 per second, and has
  // not begun to fade. At 0.6 s it is fading, and at 1 s it is gone.
  EXPECT_NEAR(o->transform().position().y - y, 40, 2);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  Seconds(0.2f);
  EXPECT_LT(text->color.a, 1);
  Seconds(0.4f);
  EXPECT_FALSE(handle);
}

TEST_F(Widgets, TheAtlasSwapsTheSpritesItHasAndKeepsTheOthers) {
  Build([] {});
  engine::LogCapture log;
  auto* source = scene_->CreateObject("Source")->AddComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(source->SetSprite("sprites/unit"));
  scene_->BeginBatch();
  auto* o = scene_->CreateObject("Icon");
  auto* image = o->AddComponent<engine::ui::Image>();
  // One object carries both cases: the image gets sprites/unit, which the atlas lacks, and the
  // renderer gets sprites/lit, which it has.
  image->sprite = source->sprite;
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr->SetSprite("sprites/lit"));
  o->AddComponent<SpriteAtlasHelper>()->atlas = {"atlas", content_.Get<engine::ui::SpriteAtlas>("atlas")};
  scene_->EndBatch({o});
  EXPECT_TRUE(log.Contains("failed to find sprites/unit in sprite atlas"));
  EXPECT_EQ(image->sprite, source->sprite);
  EXPECT_TRUE(log.Contains("Using sprite atlas sprites/lit"));
  // The atlas knows the sprite by the last part of its path: sprites/lit is found there as lit.
  EXPECT_EQ(sr->sprite, content_.Get<engine::ui::SpriteAtlas>("atlas")->GetSprite("lit"));
}
