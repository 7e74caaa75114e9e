// The screen registry and its transitions, on panels built in code with short test clips.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/BgPanel.h"
#include "game/ui/CurtainPanel.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/ShopDialog.h"
#include "game/ui/UnlockDialog.h"
#include "tests/game/ui/ScreenFixture.h"

using namespace game;
using engine::ui::Button;

namespace {
using ScreenRegistry = uitest::AllScreens;
}  // namespace

TEST_F(ScreenRegistry, CreationHidesEveryPanelAndCoversUntilTheMenuIsShown) {
  BuildAll();
  ASSERT_EQ(ui().panels.size(), 11u);
  // True for the cover and false for the other ten; the panel's name is printed when one differs.
  for (auto& p : ui().panels) EXPECT_EQ(Shown(p.Get()), p.Get() == cover) << p->gameObject().name();
  EXPECT_FALSE(menuBackdrop->activeSelf());
  Frames(1);  // the launch: the menu is shown and the cover lets it through
  EXPECT_TRUE(Shown(menu));
  EXPECT_TRUE(menuBackdrop->activeSelf());
  EXPECT_TRUE(menu->volume->depthOfField.active);
  // While it opens, the cover still catches touches, so nothing beneath can be pressed until its
  // exit has ended.
  EXPECT_TRUE(cover->image->raycastTarget);
  Seconds(0.35f);
  EXPECT_FALSE(cover->image->raycastTarget);
  EXPECT_TRUE(Shown(cover));  // the cover stays up, uncovered
}

TEST_F(ScreenRegistry, CoveredTransitionsSwapScreensAtThreeTenthsAndUncoverAtFourTenths) {
  // One row for each covered transition: "before" brings the game to the starting screen, "start"
  // runs the transition, and "from" and "to" name the panels swapped. The panels are looked up
  // through functions because BuildAll makes new ones for every row.
  struct Case {
    const char* name;
    std::function<void(ScreenRegistry&)> before;
    std::function<void(UIManager&)> start;
    std::function<UIPanel*(ScreenRegistry&)> from, to;
  };
  const Case cases[] = {
      {"to level select", [](ScreenRegistry&) {}, [](UIManager& u) { u.TransitionToLevelSelect(); },
       [](ScreenRegistry& s) { return (UIPanel*)s.menu; }, [](ScreenRegistry& s) { return (UIPanel*)s.select; }},
      {"back to the menu", [](ScreenRegistry& s) { s.ui().TransitionToLevelSelect(); s.Seconds(1); },
       [](UIManager& u) { u.TransitionFromLevelSelectToMainMenu(); },
       [](ScreenRegistry& s) { return (UIPanel*)s.select; }, [](ScreenRegistry& s) { return (UIPanel*)s.menu; }},
      {"into a level", [](ScreenRegistry& s) { s.ui().TransitionToLevelSelect(); s.Seconds(1); },
       [](UIManager& u) { u.TransitionToLevel(GameManager::Instance()->levels[1].Get()); },
       [](ScreenRegistry& s) { return (UIPanel*)s.select; }, [](ScreenRegistry& s) { return (UIPanel*)s.loading; }},
      {"out of a level", [](ScreenRegistry& s) { s.IntoLevel(); },
       [](UIManager& u) { u.TransitionFromLevelToLevelSelect(); },
       [](ScreenRegistry& s) { return (UIPanel*)s.hud; }, [](ScreenRegistry& s) { return (UIPanel*)s.select; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildAll();
    Frames(1);
    // Lets the launch's own uncovering finish, so that the "Enter" seen below can only come from
    // the transition under test.
    Seconds(0.5f);
    c.before(*this);
    c.start(ui());
    Frames(1);
    EXPECT_EQ(State(cover), "Enter");
    EXPECT_TRUE(cover->image->raycastTarget);
    // One frame plus 0.27 s is still short of the swap at 0.3 s; the next 0.03 s step passes it.
    // The two checks together pin the moment from both sides.
    Seconds(0.27f);
    EXPECT_TRUE(Shown(c.from(*this)));
    EXPECT_FALSE(Shown(c.to(*this)));
    Seconds(0.03f);
    EXPECT_FALSE(Shown(c.from(*this)));
    EXPECT_TRUE(Shown(c.to(*this)));
    EXPECT_EQ(State(cover), "Enter");
    // Now about 0.38 s in: the new screen is up but still covered, and the exit starts only at 0.4
    // s.
    Seconds(0.08f);
    EXPECT_EQ(State(cover), "Enter");
    Seconds(0.04f);  // 0.42 s: the exit is under way
    EXPECT_EQ(State(cover), "Exit");
    EXPECT_TRUE(cover->image->raycastTarget);
    Seconds(0.3f);
    EXPECT_FALSE(cover->image->raycastTarget);
  }
}

TEST_F(ScreenRegistry, TheLevelIsBuiltWhenTheLoadingScreenHasEnteredAndTheHudFollowsAfterTheStart) {
  engine::ScopedRecordingAnalytics analytics;
  BuildAll();
  Frames(1);
  ui().TransitionToLevel(game->levels[1].Get());
  EXPECT_EQ(game->currentLevelId, 1);  // stored at once
  // 0.3 s to the swap and 0.24 s of the loading screen's entry, just short of its end at 0.25 s.
  // The next 0.02 s complete the entry, and the world is built.
  Seconds(0.3f + 0.24f);
  EXPECT_EQ(WorldCount(), 0);
  Seconds(0.02f);
  EXPECT_EQ(WorldCount(), 1);
  EXPECT_FALSE(Shown(hud));
  // Counted from the build, which came by 0.56 s: the HUD is still hidden at 1.35 s and shown at
  // 1.37 s, so it follows about 0.8 s after the level.
  Seconds(0.79f);
  EXPECT_FALSE(Shown(hud));
  Seconds(0.02f);
  EXPECT_TRUE(Shown(hud));
  EXPECT_TRUE(ui().IsHudActive());
  // Gives the animator frames in which to take up the exit that begins with the HUD.
  Frames(2);
  EXPECT_EQ(State(loading), "Exit");
  Seconds(0.25f);
  EXPECT_FALSE(Shown(loading));
}

TEST_F(ScreenRegistry, DialogsLeaveForLevelSelectAtHalfASecondAndForTheMenuBehindTheCurtain) {
  for (bool fromSuccess : {true, false}) {
    for (bool toMenu : {false, true}) {
      SCOPED_TRACE(std::string(fromSuccess ? "success" : "failed") + (toMenu ? " to the menu" : " to level select"));
      BuildAll();
      IntoLevel();
      // Both sides are cast to the base class because the conditional operator finds no common
      // type for pointers to two different dialogs.
      UIPanel* dialog = fromSuccess ? (UIPanel*)success : (UIPanel*)failed;
      dialog->Show();
      // The dialog's entry is over before it is asked to leave.
      Seconds(0.5f);
      if (toMenu) {
        fromSuccess ? ui().TransitionFromLevelSuccessToMainMenu() : ui().TransitionFromLevelFailedToMainMenu();
      } else {
        fromSuccess ? ui().TransitionFromLevelSuccessToLevelSelect() : ui().TransitionFromLevelFailedToLevelSelect();
      }
      Frames(1);
      EXPECT_EQ(State(dialog), "Exit");
      EXPECT_NE(State(cover), "Enter");  // no cover runs
      Seconds(0.26f);
      EXPECT_FALSE(Shown(dialog));  // hidden by its exit clip's end
      EXPECT_FALSE(Shown(curtain));
      // About 0.3 s in: only the way to the menu brings in the curtain, so the other way must
      // still show none.
      Seconds(0.04f);
      EXPECT_EQ(Shown(curtain), toMenu);
      // About 0.48 s: the HUD and the world stay until the half second, and the next 0.02 s step
      // removes both and shows the target screen.
      Seconds(0.18f);
      EXPECT_TRUE(Shown(hud));
      EXPECT_EQ(WorldCount(), 1);
      Seconds(0.02f);
      EXPECT_FALSE(Shown(hud));
      EXPECT_EQ(WorldCount(), 0);
      EXPECT_EQ(Shown(select), !toMenu);
      EXPECT_EQ(Shown(menu), toMenu);
      if (toMenu) {
        // The curtain starts to leave by about 0.62 s, over a menu that is already shown, and is
        // hidden by the end of its 0.25 s exit.
        Seconds(0.12f);
        EXPECT_EQ(State(curtain), "Exit");
        Seconds(0.25f);
        EXPECT_FALSE(Shown(curtain));
      }
    }
  }
}

TEST_F(ScreenRegistry, NextAndReplayRebuildUnderTheLoadingScreenWithTheHudKept) {
  BuildAll();
  IntoLevel();
  // A handle turns empty when its object is destroyed, so it shows that the old world is gone. The
  // count alone is 1 both before and after and could not tell a rebuild from no rebuild.
  engine::Handle<engine::GameObject> first = scene_->FindWithTag("World");
  game->WinConditionReached();
  EXPECT_TRUE(Shown(success));
  Press(success, "NextButton");
  Press(success, "NextButton");  // the dialog is already on its way out
  EXPECT_EQ(game->currentLevelId, 1);
  EXPECT_TRUE(Shown(loading));
  EXPECT_TRUE(Shown(hud));
  // No cover runs here, so the rebuild waits only for the loading screen's entry of 0.25 s.
  Seconds(0.26f);
  EXPECT_FALSE(first);
  EXPECT_EQ(WorldCount(), 1);
  // Long enough for the 0.8 s until the level has started and the 0.25 s exit of the loading
  // screen.
  Seconds(1.2f);
  EXPECT_FALSE(Shown(loading));
  EXPECT_FALSE(Shown(success));

  engine::Handle<engine::GameObject> second = scene_->FindWithTag("World");
  failed->Show();
  // Replay is pressed once the entry has played. The second press must not start another rebuild,
  // and the level id stays as it was.
  Seconds(0.4f);
  Press(failed, "ReplayButton");
  Press(failed, "ReplayButton");
  Seconds(0.26f);
  EXPECT_FALSE(second);
  EXPECT_EQ(WorldCount(), 1);
  EXPECT_EQ(game->currentLevelId, 1);
}

TEST_F(ScreenRegistry, EachClickPlaysTheClickOnceAlsoAfterTheScreenWasHiddenAndShownAgain) {
  BuildAll();
  Frames(1);
  int before = Clicks();
  Press(select, "HelpButton");  // hidden: its screen is not wired
  EXPECT_EQ(Clicks(), before);
  // Shown twice with one hiding between. If hiding left the wiring behind, the press below would
  // play two clicks.
  select->Show();
  select->Hide();
  select->Show();
  engine::LogCapture log;
  Press(select, "HelpButton");
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_TRUE(log.Contains("level select b HelpButton"));
}

TEST_F(ScreenRegistry, HidingAScreenDropsEveryRunTimeListenerOfItsButtonsButNotTheContentsCalls) {
  BuildAll();
  Frames(1);
  Button& start = ButtonOf(menu, "StartButton");
  // A listener foreign to the screen, with the test as its owner. It makes two beside the screen's
  // own, and hiding the menu drops both.
  start.onClick.AddListener([] {}, this);
  start.onClick.AddPersistentCall({&menu->gameObject(), "StartExitTransition"});
  EXPECT_EQ(start.onClick.runtimeListenerCount(), 2u);
  menu->Hide();
  EXPECT_EQ(start.onClick.runtimeListenerCount(), 0u);
  EXPECT_EQ(start.onClick.persistentCalls().size(), 1u);
  menu->Show();
  // Only the screen wires itself again; the foreign listener does not come back, so code that adds
  // one to a screen's button must do so after each showing.
  EXPECT_EQ(start.onClick.runtimeListenerCount(), 1u);
}

TEST_F(ScreenRegistry, LookupsTakeTheFirstPanelOfAClassAndMissingPanelsLeaveTheOtherStepsRunning) {
  // The options dialog is added first, which makes it the one ShowPopupDialog picks; the success
  // dialog stays hidden.
  Build([&] {
    options = AddPanel<OptionsDialog>("Options");
    success = AddPanel<LevelSuccessDialog>("Success");
  });
  Frames(1);
  ui().ShowPopupDialog();
  EXPECT_TRUE(Shown(options));
  EXPECT_FALSE(Shown(success));
  EXPECT_EQ(ui().GetPanel<HudPanel>(), nullptr);
  EXPECT_FALSE(ui().IsHudActive());

  // No cover, no HUD, no level select: the level is still unloaded at its time.
  game->SetLevelDefinition(game->levels[0].Get());
  // With no loading screen to report that it is ready, the test makes the call that builds the
  // level.
  game->OnLoadingScreenReady();
  Frames(1);
  ASSERT_EQ(WorldCount(), 1);
  ui().TransitionFromLevelToLevelSelect();
  Seconds(0.31f);
  EXPECT_EQ(WorldCount(), 0);
  ui().OnLevelLoaded();  // without a loading screen: nothing to let go
}

TEST_F(ScreenRegistry, OverlappingTransitionsEachRunAllTheirSteps) {
  BuildAll();
  Frames(1);
  // The swaps are due at 0.3 s and, for the transition begun 0.1 s later, at 0.4 s. The checks at
  // 0.31 s and 0.41 s see each one happen, so starting the second cancels nothing of the first.
  ui().TransitionToLevelSelect();
  Seconds(0.1f);
  ui().TransitionFromLevelSelectToMainMenu();
  Seconds(0.21f);  // the first swap
  EXPECT_TRUE(Shown(select));
  EXPECT_FALSE(Shown(menu));
  Seconds(0.1f);  // the second
  EXPECT_FALSE(Shown(select));
  EXPECT_TRUE(Shown(menu));
}

TEST_F(ScreenRegistry, ShowingAShownPanelDoesNotRestartItsEntry) {
  BuildAll();
  Frames(1);
  // Lets the entry run for several frames, so that a restart by the second Show would leave a time
  // clearly below t.
  Seconds(0.1f);
  float t = menu->GetComponent<engine::ui::Animator>()->currentStateTime();
  menu->Show();
  Frames(1);
  EXPECT_GT(menu->GetComponent<engine::ui::Animator>()->currentStateTime(), t);
}

TEST_F(ScreenRegistry, IsHudActiveFollowsTheHudsOwnFlagWhateverItsParents) {
  BuildAll();
  Frames(1);
  EXPECT_FALSE(ui().IsHudActive());
  hud->Show();
  EXPECT_TRUE(ui().IsHudActive());
  // Switches off the parent of the whole interface, which leaves the HUD's own flag set.
  uiRoot->SetActive(false);
  EXPECT_TRUE(ui().IsHudActive());
}

TEST_F(ScreenRegistry, TheUnlockDialogIsFilledAndShownAndHiddenAtOnceWhileDismissingPlaysItsExit) {
  Build([] {});
  Frames(1);
  engine::LogCapture log;
  // No dialog exists to be filled, so a null item is enough here; the call logs the missing panel
  // and goes no further.
  ui().ShowUnlockDialog(nullptr, [] {}, [](const std::string&) {});
  EXPECT_TRUE(log.Contains("Failed to find UIPanel UnlockDialog"));

  BuildAll();
  Frames(1);
  // The panel needs an image and a text to write the item into, so they are made here and assigned
  // before the dialog is shown.
  auto* icon = scene_->CreateObject("Icon", &unlock->transform())->AddComponent<engine::ui::Image>();
  auto* name = scene_->CreateObject("Name", &unlock->transform())->AddComponent<engine::ui::Text>();
  unlock->icon = icon;
  unlock->descriptionText = name;
  SpawnableItemSO item;
  item.itemName = "Saw";
  item.price = 40;
  ui().ShowUnlockDialog(&item, [] {}, [](const std::string&) {});
  EXPECT_TRUE(Shown(unlock));
  EXPECT_EQ(name->text, "Saw");
  // Hiding through the registry takes effect within the call, without an exit clip or a frame. The
  // dismiss button below instead leaves the dialog visible for about 0.2 s.
  ui().HideUnlockDialog();
  EXPECT_FALSE(Shown(unlock));

  ui().ShowUnlockDialog(&item, [] {}, [](const std::string&) {});
  Seconds(0.3f);
  Press(unlock, "DismissButton");
  EXPECT_TRUE(Shown(unlock));
  Seconds(0.21f);
  EXPECT_FALSE(Shown(unlock));
  // The callback is dropped with the dialog, so an earlier request cannot be answered after it has
  // closed.
  EXPECT_FALSE(unlock->OnSuccess);
}
