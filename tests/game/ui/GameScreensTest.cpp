// The real game's screens, reached as a player reaches them with the mouse, drawn offscreen.
// Each picture is kept under screens/ in the test folder for people to look at.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/level/SpawnManager.h"
#include "game/ui/HorizontalJoystickWidget.h"
#include "game/ui/FireButtonWidget.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/RateSharePoppupDialog.h"
#include "game/ui/ScoreWidget.h"
#include "game/ui/SelectableTabButton.h"
#include "game/ui/SelectionInfo.h"
#include "game/ui/ShopDialog.h"
#include "game/ui/SpawnableButton.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UnlockDialog.h"
#include "tests/game/ui/RealGame.h"

using uitest::RealGame;
using namespace game;

namespace {

// Plays a whole game in each test through RealGame: clicks go in as mouse input, time is run
// forward so that transitions can finish, and then panels are checked and pictures kept. The
// helpers find a list's entry or a group's tab, and measure an element against the window. Lookups
// by path go through RealGame::In, which reports a missing path and returns null, so Child accepts
// null and passes it on. Time has to run between a click and the check on it, because one panel
// gives way to another over many frames.
engine::GameObject* Child(engine::GameObject* o, int i) {
  if (!o || i >= o->transform().childCount()) return nullptr;
  return &o->transform().GetChild(i)->gameObject();
}

// Looks at the object's own flag, not at its parents', and counts a null component as not shown.
bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }

// The spawn menu's tab of a group type, if the game has such a group.
SelectableTabButton* TabOf(RealGame& g, GroupType type) {
  // The result of In is used without a check, so the HUD must have a SpawnMenu carrying a
  // TabGroup.
  auto* tabs = g.In<HudPanel>("SpawnMenu")->GetComponent<TabGroup>();
  for (auto& t : tabs->tabs) {
    if (t && t->spawnableGroupSO && t->spawnableGroupSO->groupType == type) return t.Get();
  }
  // Null tells the caller that the game has no such group; callers then skip that part of the
  // test.
  return nullptr;
}

// Whether the element lies wholly on screen.
bool OnScreen(RealGame& g, engine::GameObject* o, engine::Vec2 screen) {
  // The corners are those of the element as laid out, so the element must exist and have a
  // RectTransform.
  engine::ui::Quad q = engine::ui::ScreenQuad(*o->GetComponent<engine::ui::RectTransform>());
  for (auto& p : q.p) {
    // Half a pixel of slack absorbs rounding in the layout: in a 960 wide window a corner at 960.4
    // passes and one at 961 fails.
    if (p.x < -0.5f || p.y < -0.5f || p.x > screen.x + 0.5f || p.y > screen.y + 0.5f) return false;
  }
  return true;
}

}  // namespace

TEST(GameScreens, APlayerGoesFromTheMenuIntoALevelPlacesADollAndGoesBack) {
  RealGame g;
  ASSERT_TRUE(g.started());
  g.Frames(2);
  g.Seconds(0.5f);
  EXPECT_TRUE(Shown(&g.Panel<MainMenuPanel>()));
  g.Shot("main_menu");

  g.Click(g.In<MainMenuPanel>("Buttons/StartButton"));
  g.Seconds(0.8f);
  EXPECT_TRUE(Shown(&g.Panel<LevelSelectPanel>()));
  EXPECT_FALSE(Shown(&g.Panel<MainMenuPanel>()));
  g.Shot("level_select");

  // Recording starts before the click on the level, so level_start is caught and nothing from the
  // menus comes ahead of it in the list.
  engine::ScopedRecordingAnalytics analytics;
  engine::GameObject* firstLevel = Child(g.In<LevelSelectPanel>("List/Viewport/Content"), 0);
  ASSERT_NE(firstLevel, nullptr);
  g.Click(firstLevel);
  // A moment inside the loading stage: the world already exists while the loading panel still
  // covers it. One more second brings the HUD.
  g.Seconds(0.9f);
  EXPECT_TRUE(Shown(&g.Panel<LoadingPanel>()));
  EXPECT_NE(g.scene().FindWithTag("World"), nullptr);
  g.Shot("loading");
  g.Seconds(1.0f);
  EXPECT_TRUE(Shown(&g.Panel<HudPanel>()));
  EXPECT_FALSE(Shown(&g.Panel<LoadingPanel>()));
  ASSERT_FALSE(analytics.events().empty());
  EXPECT_EQ(analytics.events().front().name, "level_start");
  g.Shot("hud");

  // A doll from the menu, dropped from high up: it lands hard enough to earn coins.
  if (SelectableTabButton* dolls = TabOf(g, GroupType::dolls)) {
    g.Click(&dolls->gameObject());
    g.Seconds(0.3f);
    engine::GameObject* doll = Child(g.In<HudPanel>("SpawnMenu/Drawer/Items/Viewport/Content"), 0);
    ASSERT_NE(doll, nullptr);
    g.Click(doll);
    g.Shot("hud_spawn_menu");
    // Read before the doll is dropped, so that coins from its landing show up as a difference.
    int before = StorageManager::Instance()->GetScore();
    g.ClickAt({900, 560});
    EXPECT_EQ(SpawnManager::Instance()->GetSpawnContainer()->transform().childCount(), 1);
    auto* selection = g.In<HudPanel>("Selection")->GetComponent<SelectionInfo>();
    EXPECT_TRUE(selection->HasSelection());
    EXPECT_TRUE(Shown(selection->horJoystick.Get()));
    EXPECT_TRUE(Shown(selection->jumpButton.Get()));
    // Waits for the first coins for at most 60 frames. If none come the loop just ends, and the
    // score check below fails.
    for (int i = 0; i < 60 && !GameManager::Instance()->scoreWidget->isCurrentlySpawning; ++i) g.Frames(1);
    // Long enough for the coins to be well under way, short enough that the picture still shows
    // them in the air.
    g.Seconds(0.35f);
    g.Shot("hud_coins");
    // The stored score grows as coins land, not when they take off, so the flight has to finish
    // before it is compared.
    g.Seconds(3.0f);
    EXPECT_GT(StorageManager::Instance()->GetScore(), before);
    g.Shot("hud_selection");
    g.Click(g.In<HudPanel>("Selection/DeleteButton"));
    // Gives the deletion time to take effect before the container is counted.
    g.Frames(2);
    EXPECT_FALSE(selection->HasSelection());
    EXPECT_EQ(SpawnManager::Instance()->GetSpawnContainer()->transform().childCount(), 0);
  }

  g.Click(g.In<HudPanel>("BackButton"));
  g.Seconds(0.8f);
  EXPECT_TRUE(Shown(&g.Panel<LevelSelectPanel>()));
  EXPECT_FALSE(Shown(&g.Panel<HudPanel>()));
  EXPECT_EQ(g.scene().FindWithTag("World"), nullptr);
}

TEST(GameScreens, TheDialogsAsDrawn) {
  RealGame g;
  ASSERT_TRUE(g.started());
  g.Frames(2);
  g.Seconds(0.5f);
  g.Click(g.In<MainMenuPanel>("Buttons/OptionsButton"));
  g.Seconds(0.5f);
  EXPECT_TRUE(Shown(&g.Panel<OptionsDialog>()));
  g.Shot("options");
  g.Click(g.In<OptionsDialog>("Card/DismissButton"));
  g.Seconds(0.5f);
  EXPECT_FALSE(Shown(&g.Panel<OptionsDialog>()));
  g.Click(g.In<MainMenuPanel>("Buttons/ShopButton"));
  g.Seconds(0.5f);
  EXPECT_TRUE(Shown(&g.Panel<ShopDialog>()));
  g.Shot("shop");
  g.Click(g.In<ShopDialog>("Card/DismissButton"));
  g.Seconds(0.5f);

  GameManager* gm = GameManager::Instance();
  // The screens are changed through the UIManager here, since the clicks along this path belong to
  // the test above. The wait lets the first transition finish before the next begins.
  g.ui().TransitionToLevelSelect();
  g.Seconds(0.5f);
  g.ui().TransitionToLevel(gm->levels.front().Get());
  g.Seconds(2.0f);
  ASSERT_TRUE(Shown(&g.Panel<HudPanel>()));

  // A priced item, with just enough coins.
  StorageManager::Instance()->SetScore(1000, true);
  // Tries the tabs in turn until one holds a locked item, and stops after its dialog has been
  // drawn. A tab that is absent or has nothing locked is passed over.
  for (GroupType type : {GroupType::dolls, GroupType::tools, GroupType::weapons}) {
    SelectableTabButton* tab = TabOf(g, type);
    if (!tab) continue;
    g.Click(&tab->gameObject());
    g.Seconds(0.3f);
    SpawnableButton* locked = nullptr;
    for (SpawnableButton* b : g.In<HudPanel>("SpawnMenu")->GetComponentsInChildren<SpawnableButton>()) {
      // Keeps the first locked button found, in the order the children are listed.
      if (!b->isAvailable && !locked) locked = b;
    }
    if (!locked) continue;
    g.Click(&locked->gameObject());
    g.Seconds(0.5f);
    EXPECT_TRUE(Shown(&g.Panel<UnlockDialog>()));
    g.Shot("unlock");
    g.Click(g.In<UnlockDialog>("Card/DismissButton"));
    g.Seconds(0.5f);
    break;
  }

  gm->WinConditionReached();
  g.Seconds(0.5f);
  EXPECT_TRUE(Shown(&g.Panel<LevelSuccessDialog>()));
  g.Shot("level_success");
  // Hidden directly, without its button, so that the next dialog is drawn without this one over
  // it.
  g.Panel<LevelSuccessDialog>().Hide();
  // This dialog and the rating one below are opened for their pictures.
  g.ui().ShowLevelFailedDialog();
  g.Seconds(0.5f);
  g.Shot("level_failed");
  g.Panel<LevelFailedDialog>().Hide();
  g.ui().ShowRateANdShareDialog();
  g.Seconds(0.5f);
  g.Shot("rate_share");
}

TEST(GameScreens, OnAPhoneSizedWindowEveryControlStaysOnScreen) {
  const engine::Vec2 screen{960, 432};
  // The window size goes to both the renderer and the interface layout, and the separate data name
  // gives this game its own folder.
  RealGame g(static_cast<int>(screen.x), static_cast<int>(screen.y), "phone_game");
  ASSERT_TRUE(g.started());
  g.Frames(2);
  g.Seconds(0.5f);
  for (const char* b : {"Buttons/StartButton", "Buttons/ShopButton", "Buttons/OptionsButton", "TitleBlock"}) {
    EXPECT_TRUE(OnScreen(g, g.In<MainMenuPanel>(b), screen)) << b;
  }
  g.Shot("phone_main_menu");
  g.Click(g.In<MainMenuPanel>("Buttons/StartButton"));
  g.Seconds(0.8f);
  g.Shot("phone_level_select");
  g.Click(Child(g.In<LevelSelectPanel>("List/Viewport/Content"), 0));
  g.Seconds(2.0f);
  ASSERT_TRUE(Shown(&g.Panel<HudPanel>()));
  // The dolls tab is opened first, so the controls are measured with the spawn menu in use.
  if (SelectableTabButton* dolls = TabOf(g, GroupType::dolls)) {
    g.Click(&dolls->gameObject());
    g.Seconds(0.3f);
  }
  for (const char* b : {"BackButton", "CoinCounter", "PanButton", "ResetButton", "SpawnMenu/Drawer/Handle",
                        "Selection/FireButton", "Selection/Joystick", "Selection/Walk", "Selection/FistButton"}) {
    // The path is added to the message, so a failure names the control that left the screen.
    EXPECT_TRUE(OnScreen(g, g.In<HudPanel>(b), screen)) << b;
  }
  g.Shot("phone_hud");
  GameManager::Instance()->WinConditionReached();
  g.Seconds(0.5f);
  EXPECT_TRUE(OnScreen(g, g.In<LevelSuccessDialog>("Card"), screen));
  g.Shot("phone_level_success");
}
