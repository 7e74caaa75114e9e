// What each screen's buttons do, on the registry built in code.
#include <gtest/gtest.h>

#include "engine/platform/WebOpener.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/OnScreenStats.h"
#include "game/ui/PanCameraButton.h"
#include "game/ui/ResetButton.h"
#include "game/core/Crypt.h"
#include "game/ui/RateWidget.h"
#include "tests/game/ui/ScreenFixture.h"

using namespace game;

namespace {

using Screens = uitest::AllScreens;

// Flattens each event to its name followed by ":parameter=value" for each parameter, so a test can
// compare the whole list at once, order and count included. Only string and int64_t values are
// written; a value of another type would leave "parameter=" with nothing after it.
std::vector<std::string> Events(const engine::ScopedRecordingAnalytics& a) {
  std::vector<std::string> out;
  for (auto& e : a.events()) {
    std::string s = e.name;
    for (auto& p : e.parameters) {
      s += ":" + p.name + "=";
      if (auto* v = std::get_if<std::string>(&p.value)) s += *v;
      if (auto* v = std::get_if<int64_t>(&p.value)) s += std::to_string(*v);
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace

TEST_F(Screens, MenuOpensItsDialogsWithOneScreenViewEachAndStartsLevelSelect) {
  BuildAll();
  Frames(1);
  // Recording starts after the launch frame, so the exact list below holds only what the two
  // presses log.
  engine::ScopedRecordingAnalytics analytics;
  int clicks = Clicks();
  Press(menu, "OptionsButton");
  EXPECT_TRUE(Shown(options));
  Press(menu, "ShopButton");
  EXPECT_TRUE(Shown(shop));
  EXPECT_EQ(Events(analytics), (std::vector<std::string>{"screen_view:character=openOptions",
                                                          "screen_view:character=openShopFromMainMenu"}));
  EXPECT_EQ(Clicks(), clicks + 2);
  Press(menu, "StartButton");
  // The swap of screens comes 0.3 s after the press, so 0.31 s lands just past it.
  Seconds(0.31f);
  EXPECT_TRUE(Shown(select));
  EXPECT_FALSE(Shown(menu));
  EXPECT_FALSE(menuBackdrop->activeSelf());
  EXPECT_FALSE(menu->volume->depthOfField.active);
}

TEST_F(Screens, LevelSelectListsTheLevelsInOrderOnceAndAnEntryStartsItsLevel) {
  BuildAll();
  Frames(1);
  ui().TransitionToLevelSelect();
  Seconds(0.5f);
  auto& list = select->content->transform();
  // Two level entries and then the rate widget. The assertion stops the test here, since the
  // GetChild calls below need all three children.
  ASSERT_EQ(list.childCount(), 3);
  EXPECT_EQ(list.GetChild(0)->gameObject().GetComponent<LevelSelector>()->ld, game->levels[0].Get());
  EXPECT_EQ(list.GetChild(1)->Find("Name")->gameObject().GetComponent<engine::ui::Text>()->text, "");
  EXPECT_NE(list.GetChild(2)->gameObject().GetComponent<RateWidget>(), nullptr);
  select->Hide();
  select->Show();
  Frames(1);
  EXPECT_EQ(list.childCount(), 3);  // never rebuilt

  engine::ScopedRecordingAnalytics analytics;
  int clicks = Clicks();
  list.GetChild(1)->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(Clicks(), clicks + 1);  // made at run time: only its own click sound
  EXPECT_EQ(Events(analytics), (std::vector<std::string>{"level_start:character="}));
  // The id is stored by the press itself, while the world comes later: 0.3 s until the loading
  // screen is shown and about 0.25 s for its entry, which the 0.6 s below covers.
  EXPECT_EQ(game->currentLevelId, 1);
  Seconds(0.6f);
  EXPECT_EQ(WorldCount(), 1);
}

TEST_F(Screens, HudBackLeavesTheLevelLoggingItsNameAndAsksForAnInterstitial) {
  BuildAll();
  IntoLevel(0);
  // Created after IntoLevel, so the start of the level is not in the list. The one event expected
  // below is logged by leaving, also under the name level_start.
  engine::ScopedRecordingAnalytics analytics;
  engine::LogCapture log;
  Press(hud, "BackButton");
  // The interstitial's request; offline, advertising never started.
  EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet - consentWasChecked False"));
  EXPECT_EQ(Events(analytics), (std::vector<std::string>{"level_start:character=First"}));
  Seconds(0.31f);
  EXPECT_TRUE(Shown(select));
  EXPECT_EQ(WorldCount(), 0);
}

TEST_F(Screens, OptionsApplyVolumesWhileDraggedAndStoreThemOnceOnRelease) {
  BuildAll();
  Frames(1);
  auto* musicSlider = options->musicSlider->slider.Get();
  auto* sfxSlider = options->sfxSlider->slider.Get();
  // The sliders already hold the current volumes although the dialog has not been shown yet.
  EXPECT_FLOAT_EQ(musicSlider->value(), music->GetVolume());
  EXPECT_FLOAT_EQ(sfxSlider->value(), sound->GetVolume());
  float storedMusic = storage->GetMusicVolume();
  musicSlider->SetValue(0.3f);  // hidden: nothing is wired
  EXPECT_NE(music->GetVolume(), 0.3f);

  options->Show();
  // Two values in a row stand for a drag. Each reaches the music at once, but the stored volume
  // must keep its old value until the release, which is invoked by hand here.
  musicSlider->SetValue(0.25f);
  musicSlider->SetValue(0.2f);
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.2f);
  EXPECT_FLOAT_EQ(storage->GetMusicVolume(), storedMusic);
  musicSlider->onPointerReleased.Invoke();
  EXPECT_FLOAT_EQ(storage->GetMusicVolume(), 0.2f);
  // Counted after the music slider's release, so the one extra sound below belongs to the effects
  // slider alone.
  int clicks = Clicks();
  sfxSlider->SetValue(0.4f);
  sfxSlider->onPointerReleased.Invoke();
  EXPECT_FLOAT_EQ(storage->GetSfxVolume(), 0.4f);
  EXPECT_EQ(Clicks(), clicks + 1);  // the new effects volume, heard

  std::vector<std::string> opened;
  // Collects the address instead of opening a browser; returning true reports that it was opened.
  engine::SetWebOpenerForTests([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Press(options, "PrivacyButton");
  // The opener holds a reference to the local vector, so it is taken out before the ASSERT below,
  // which could leave the test early.
  engine::SetWebOpenerForTests(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  // With start position 0, rfind can match only at the very beginning, which makes this a "starts
  // with" check.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);

  Press(options, "DismissButton");
  Seconds(0.25f);
  EXPECT_FALSE(Shown(options));
  // Hidden again, the slider is no longer wired, so the music stays at 0.2.
  musicSlider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.2f);
}

TEST_F(Screens, ARewardFromTheSuccessDialogIsStoredAndSavedNotOnlyCounted) {
  BuildAll();
  IntoLevel(0);
  // The stored score is compared with its earlier value, while the level's own total is expected
  // to be exactly the 100 granted.
  int before = storage->GetScore();
  game->WinConditionReached();
  success->OnRewardGranted(100);
  EXPECT_EQ(storage->GetScore(), before + 100);
  EXPECT_EQ(game->currentGameStats.totalScore, 100);
  EXPECT_TRUE(Shown(success));
  // Saved: the record on disk has it.
  engine::PreferenceStore again((dir_ / "prefs.json").string());
  // The second store reads the file afresh, so a score changed only in memory would not be found.
  // Decrypting and parsing can each come back empty, hence an assertion before each result is
  // used.
  auto text = Crypt::Decrypt(again.GetString(StorageManager::DATA_PREFS));
  ASSERT_TRUE(text);
  auto saved = GameData::FromJson(*text);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->score, before + 100);
}

TEST_F(Screens, NextOnTheLastLevelReplaysIt) {
  BuildAll();
  IntoLevel(1);
  game->WinConditionReached();
  engine::LogCapture log;
  Press(success, "NextButton");
  EXPECT_TRUE(log.Contains("1 is last level"));
  EXPECT_EQ(game->currentLevelId, 1);
  Seconds(0.3f);
  // One world, not two: the replay replaces the old one.
  EXPECT_EQ(WorldCount(), 1);
}

TEST_F(Screens, FrameRateIsRoundedHalfToEvenOncePerWindow) {
  Build([] {});
  auto* o = scene_->CreateObject("Stats");
  auto* stats = o->AddComponent<OnScreenStats>();
  stats->fpsText = o->AddComponent<engine::ui::Text>();
  // 119 frames in 2 s are 59.5 and round up to the even 60; 117 are 58.5 and round down to the
  // even 58, where rounding halves up would show 59. The last case needs no rounding.
  struct Case {
    int frames;
    float seconds;
    const char* shown;
  } cases[] = {{119, 2.0f, "60 FPS"}, {117, 2.0f, "58 FPS"}, {60, 1.0f, "60 FPS"}};
  for (const Case& c : cases) {
    // Puts the counter one frame short of the case, so the single CountFrame call completes it:
    // 1.5 s and 118 frames become 2 s and 119.
    stats->time = c.seconds - 0.5f;
    stats->frameCount = c.frames - 1;
    stats->CountFrame(0.5f);
    EXPECT_EQ(stats->fpsText->text, c.shown);
    EXPECT_EQ(stats->frameCount, 0);
    // The window is one second and is subtracted, not reset, so the time beyond it carries over: 2
    // s leave 1 s. The frame count does start again from zero.
    EXPECT_FLOAT_EQ(stats->time, c.seconds - 1);
  }
  stats->time = 0;
  stats->fpsText->text.clear();
  stats->CountFrame(0.5f);
  EXPECT_EQ(stats->fpsText->text, "");  // not before a whole window
}

TEST_F(Screens, PanButtonShowsThePanFlagWhenShownAndAfterItsOwnClicks) {
  BuildAll();
  // The button has to be in place before the HUD is shown below, because showing a screen is what
  // wires its buttons.
  auto* button = AddButton(hud, "PanButton");
  button->colors.normalColor = {0.2f, 0.2f, 0.2f, 1};
  button->colors.pressedColor = {0.9f, 0.6f, 0.1f, 1};
  auto* pan = button->gameObject().AddComponent<PanCameraButton>();
  pan->panButton = button;
  Frames(1);
  auto* image = button->GetComponent<engine::ui::Image>();
  auto* camera = CameraManager::Instance();
  camera->panCamera = false;
  hud->Show();
  EXPECT_EQ(image->color, button->colors.normalColor);
  int clicks = Clicks();
  button->Press();
  EXPECT_TRUE(camera->panCamera);
  EXPECT_EQ(image->color, button->colors.pressedColor);
  EXPECT_EQ(Clicks(), clicks + 1);  // the HUD's sound; the toggle has none of its own
  camera->panCamera = false;
  EXPECT_EQ(image->color, button->colors.pressedColor);  // changed elsewhere: shown next time
  hud->Hide();
  hud->Show();
  EXPECT_EQ(image->color, button->colors.normalColor);
  // The flag is false here, so one toggle ends in the pressed colour. A listener left over from
  // the first showing would toggle twice and end in the normal one.
  button->Press();
  EXPECT_EQ(image->color, button->colors.pressedColor);
}
