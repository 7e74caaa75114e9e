// The desktop stand-ins of the phone services, in a scene with the interface: what the player
// sees and presses, what each reports back, and that without a network they fail as a
// phone's service would.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAdsService.h"
#include "engine/platform/DesktopConsentService.h"
#include "engine/platform/DesktopReviewService.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StandInPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Gives each test its own scene, interface and data folder. The services are never handed the
// scene, yet their panels turn up in it, which is where Panels() looks for them.
class DesktopServices : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataFolderForTests(dir_.path());
    SetNetworkReachableForTests(true);
    ui_ = scene_.AddSystem(std::make_unique<ui::UISystem>(scene_));
  }
  // The reachability and data folder overrides are global, so they are lifted here, before dir_ is
  // destroyed and before another test can inherit them.
  void TearDown() override {
    SetNetworkReachableForTests(std::nullopt);
    SetDataFolderForTests("");
  }
  // Tests that press a closing button run a tenth of a second through this before they expect the
  // panel to be gone.
  void Seconds(float s) { loop_.RunSeconds(s); }
  std::vector<StandInPanel*> Panels() { return scene_.FindObjectsOfType<StandInPanel>(); }
  // The named button of the only panel on screen.
  ui::Button* ButtonOf(const std::string& name) {
    auto panels = Panels();
    // With no panel or more than one the answer is null, so a successful lookup also proves that
    // exactly one panel is open.
    if (panels.size() != 1) return nullptr;
    for (ui::Button* b : panels[0]->GetComponentsInChildren<ui::Button>()) {
      if (b->gameObject().name() == name) return b;
    }
    return nullptr;
  }

  enginetest::TempFolder dir_;
  Scene scene_;
  // Built from scene_, so it has to be declared after it.
  GameLoop loop_{scene_};
  // Does not own the system; the unique_ptr went to the scene in SetUp.
  ui::UISystem* ui_ = nullptr;
};

// Records ad events as text in order of arrival, so a test can compare a whole sequence or just
// the last entry. The callbacks hold this, so a log must stay in place for as long as an ad may
// report to it.
struct AdLog {
  std::vector<std::string> events;
  AdEvents Events() {
    AdEvents e;
    e.loaded = [this] { events.push_back("loaded"); };
    e.failedToLoad = [this](const AdError& error) { events.push_back("failedToLoad " + error.message); };
    e.impression = [this] { events.push_back("impression"); };
    e.clicked = [this] { events.push_back("clicked"); };
    e.opened = [this] { events.push_back("opened"); };
    e.closed = [this] { events.push_back("closed"); };
    e.failedToShow = [this](const AdError& error) { events.push_back("failedToShow " + error.message); };
    return e;
  }
};

// Calls the given load method and returns the ad its callback delivered, or null if there was
// none. It relies on the callback running before the load call returns: the lambda writes to
// locals by reference, and got is read straight afterwards.
template <class Ad>
std::shared_ptr<Ad> Load(void (DesktopAdsService::*load)(const std::string&, const AdRequest&, AdLoadCallback<Ad>),
                         DesktopAdsService& ads, std::optional<AdError>* error = nullptr) {
  std::shared_ptr<Ad> got;
  (ads.*load)("unit", {}, [&](std::shared_ptr<Ad> ad, std::optional<AdError> e) {
    got = ad;
    // Copied on success as well, which clears an error left from an earlier load.
    if (error) *error = e;
  });
  return got;
}

TEST_F(DesktopServices, TheBannerIsATestBarAtTheTopThatTakesClicksAndGoesWhenDestroyed) {
  DesktopAdsService ads;
  auto banner = ads.CreateBannerView("unit", AdSize::Leaderboard(), AdPosition::Top);
  AdLog log;
  banner->SetEvents(log.Events());
  // Creating the view shows nothing; LoadAd both loads the banner and puts it on screen, hence two
  // events from one call.
  EXPECT_TRUE(Panels().empty());
  banner->LoadAd({});
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "impression"}));
  ASSERT_EQ(Panels().size(), 1u);
  Seconds(0.1f);
  // At the top, in the middle, drawn whole at the window's scale.
  ui::Button* bar = ButtonOf("Banner");
  ASSERT_NE(bar, nullptr);
  Vec3 corners[4];
  bar->GetComponent<ui::RectTransform>()->GetWorldCorners(corners);
  Vec2 screen = ui_->screenSize();
  // Corner 1 is the top left and y grows upwards, so the bar touches the top edge when this
  // corner's y equals the screen height.
  EXPECT_NEAR(corners[1].y, screen.y, 1);
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, screen.x / 2, 1);
  // The leaderboard is 728 by 90, about 8.09 to 1. Comparing the ratio instead of the size keeps
  // the check independent of the interface scale.
  EXPECT_NEAR((corners[2].x - corners[0].x) / (corners[1].y - corners[0].y), 728.0f / 90.0f, 0.01f);
  EXPECT_TRUE(ui_->IsPointerOverUI(Vec2{screen.x / 2, screen.y - 5}));
  bar->Press();
  EXPECT_EQ(log.events.back(), "closed");
  banner->Destroy();
  Seconds(0.1f);
  EXPECT_TRUE(Panels().empty());
}

TEST_F(DesktopServices, AnInterstitialCanBeClosedOnlyAfterItsCountdownAndOnlyOnce) {
  DesktopAdsService ads;
  auto ad = Load<IInterstitialAd>(&DesktopAdsService::LoadInterstitial, ads);
  ASSERT_NE(ad, nullptr);
  AdLog log;
  ad->SetEvents(log.Events());
  EXPECT_TRUE(ad->CanShowAd());
  ad->Show();
  EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression"}));
  ui::Button* close = ButtonOf("Close");
  ASSERT_NE(close, nullptr);
  close->Press();
  // The press during the countdown is ignored: the log still holds just "opened" and "impression".
  EXPECT_EQ(log.events.size(), 2u);
  EXPECT_EQ(close->GetComponentInChildren<ui::Text>()->text, "Close in 3");
  ButtonOf("Visit")->Press();
  EXPECT_EQ(log.events.back(), "clicked");
  // The extra tenth of a second carries the clock past the delay. The same button, looked up
  // before the countdown ended, then closes the ad.
  Seconds(DesktopAdsService::kInterstitialCloseDelay + 0.1f);
  close->Press();
  EXPECT_EQ(log.events.back(), "closed");
  Seconds(0.1f);
  EXPECT_TRUE(Panels().empty());
  EXPECT_FALSE(ad->CanShowAd());
  // An ad is good for one showing. A second Show reports failedToShow through the events.
  ad->Show();
  EXPECT_EQ(log.events.back(), "failedToShow The ad has already been shown.");
}

TEST_F(DesktopServices, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  DesktopAdsService ads;
  for (bool watched : {false, true}) {
    auto ad = Load<IRewardedInterstitialAd>(&DesktopAdsService::LoadRewardedInterstitial, ads);
    ASSERT_NE(ad, nullptr);
    AdLog log;
    ad->SetEvents(log.Events());
    std::vector<double> rewards;
    ad->Show([&](const AdReward& r) { rewards.push_back(r.amount); });
    // Half the length leaves the video unfinished, and a tenth over the full length finishes it.
    // Close works in both cases and logs "closed", but only the second round may pay, and exactly
    // once, since the whole list is compared.
    Seconds(watched ? DesktopAdsService::kRewardedLength + 0.1f : DesktopAdsService::kRewardedLength / 2);
    ButtonOf("Close")->Press();
    EXPECT_EQ(rewards, watched ? std::vector<double>{DesktopAdsService::kRewardAmount} : std::vector<double>{});
    EXPECT_EQ(log.events.back(), "closed");
    Seconds(0.1f);
    EXPECT_TRUE(Panels().empty());
  }
}

TEST_F(DesktopServices, OfflineNothingLoadsAndTheConsentCannotBeRefreshed) {
  SetNetworkReachableForTests(false);
  DesktopAdsService ads;
  std::optional<AdError> error;
  EXPECT_EQ(Load<IInterstitialAd>(&DesktopAdsService::LoadInterstitial, ads, &error), nullptr);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ad_error::kNetwork);
  EXPECT_EQ(Load<IRewardedInterstitialAd>(&DesktopAdsService::LoadRewardedInterstitial, ads, &error), nullptr);
  auto banner = ads.CreateBannerView("unit", AdSize::Leaderboard(), AdPosition::Top);
  AdLog log;
  banner->SetEvents(log.Events());
  banner->LoadAd({});
  ASSERT_EQ(log.events.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the message after it free.
  EXPECT_EQ(log.events[0].rfind("failedToLoad", 0), 0u);

  DesktopConsentService consent;
  std::optional<ConsentError> updateError;
  consent.Update({}, [&](std::optional<ConsentError> e) { updateError = e; });
  // Offline, the update hands its callback an error at once, and no form becomes available.
  ASSERT_TRUE(updateError);
  EXPECT_FALSE(consent.IsConsentFormAvailable());
  EXPECT_TRUE(Panels().empty());

  auto op = DesktopReviewService().CreateClient()->RequestReviewFlow();
  // The operation is already finished when it is returned, so a caller learns of the failure
  // without waiting.
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Error(), ReviewErrorCode::ServiceUnavailable);
}

TEST_F(DesktopServices, TheConsentDialogIsRequiredUntilAnsweredAndTheAnswerIsKept) {
  // All three buttons count as an answer, refusal included: each ends in Obtained.
  for (const char* choice : {"ConsentButton", "RefuseButton", "ManageButton"}) {
    SCOPED_TRACE(choice);
    DesktopConsentService consent;
    // The rounds share one data folder, so the previous round's answer has to be cleared or the
    // status would not be Required again.
    consent.Reset();
    bool updated = false;
    consent.Update({}, [&](std::optional<ConsentError> e) { updated = !e; });
    ASSERT_TRUE(updated);
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    std::shared_ptr<IConsentForm> form;
    consent.LoadForm([&](std::shared_ptr<IConsentForm> f, std::optional<ConsentError>) { form = f; });
    ASSERT_NE(form, nullptr);
    int dismissed = 0;
    // Adds one only for a dismissal without an error, so a total of 1 means the callback ran once
    // and cleanly.
    form->Show([&](std::optional<ConsentError> e) { dismissed += !e; });
    ASSERT_NE(ButtonOf(choice), nullptr);
    ButtonOf(choice)->Press();
    EXPECT_EQ(dismissed, 1);
    Seconds(0.1f);
    EXPECT_TRUE(Panels().empty());
    // A later launch finds the answer in the data folder.
    DesktopConsentService later;
    // A new service object shares no memory with the first, so the Obtained status must come from
    // what was stored.
    later.Update({}, [](std::optional<ConsentError>) {});
    EXPECT_EQ(later.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(PreferenceStore(DataFile(PreferenceStore::kFileName)).HasKey(DesktopConsentService::kAnswerKey));
  }
}

TEST_F(DesktopServices, TheReviewDialogFinishesWithoutErrorWhicheverWayItIsLeft) {
  for (const char* leave : {"SubmitButton", "NotNowButton"}) {
    auto client = DesktopReviewService().CreateClient();
    auto request = client->RequestReviewFlow();
    ASSERT_EQ(request->Error(), ReviewErrorCode::NoError);
    // The flow has two steps: the result of the finished request is what the launch needs. The
    // client is kept in a variable while its service was a temporary, so it must work after the
    // service is gone.
    auto launch = client->LaunchReviewFlow(request->Result());
    EXPECT_FALSE(launch->IsDone());
    ButtonOf("Star4")->Press();
    // Choosing a star only marks the rating; the operation stays open until one of the two leaving
    // buttons is pressed.
    EXPECT_FALSE(launch->IsDone());
    ButtonOf(leave)->Press();
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    Seconds(0.1f);
    EXPECT_TRUE(Panels().empty());
  }
}

TEST_F(DesktopServices, SharingShowsANoticeThatLetsPressesThroughAndGoesByItself) {
  DesktopShareService share;
  Intent intent;
  intent.PutExtra(Intent::EXTRA_TEXT, "Look\nhttps://example.com");
  share.StartActivity(Intent::CreateChooser(intent, "Share via"));
  ASSERT_EQ(Panels().size(), 1u);
  Seconds(0.1f);
  bool shown = false;
  // The notice may hold other texts, so one exact match anywhere in the panel is enough. The line
  // break must survive.
  for (ui::Text* t : Panels()[0]->GetComponentsInChildren<ui::Text>()) shown |= t->text == "Look\nhttps://example.com";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(ui_->IsPointerOverUI(Vec2{ui_->screenSize().x / 2, 100}));
  // With the tenth of a second already run, this takes the total just past the notice's lifetime,
  // and no button is pressed to close it.
  Seconds(DesktopShareService::kNoticeSeconds);
  EXPECT_TRUE(Panels().empty());
}

}  // namespace
}  // namespace engine
