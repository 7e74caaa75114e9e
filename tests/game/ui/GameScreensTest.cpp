// Every screen of the real game, reached as a player reaches it, drawn offscreen.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/RateSharePoppupDialog.h"
#include "game/ui/ShopDialog.h"
#include "game/ui/UnlockDialog.h"
#include "tests/game/ui/RealGame.h"

using uitest::RealGame;

namespace {
engine::GameObject* Child(engine::GameObject* o, int i) {
  if (!o || i >= o->transform().childCount()) return nullptr;
  return &o->transform().GetChild(i)->gameObject();
}
}  // namespace

TEST(GameScreens, Tour) {
  RealGame g;
  ASSERT_TRUE(g.started());
  g.Frames(2);
  g.Seconds(0.5f);
  g.Shot("main_menu");
  g.Click(g.In<game::MainMenuPanel>("Buttons/OptionsButton"));
  g.Seconds(0.5f);
  g.Shot("options");
  g.Click(g.In<game::OptionsDialog>("Card/DismissButton"));
  g.Seconds(0.5f);
  g.Click(g.In<game::MainMenuPanel>("Buttons/ShopButton"));
  g.Seconds(0.5f);
  g.Shot("shop");
  g.Click(g.In<game::ShopDialog>("Card/DismissButton"));
  g.Seconds(0.5f);
  g.Click(g.In<game::MainMenuPanel>("Buttons/StartButton"));
  g.Seconds(1.0f);
  g.Shot("level_select");
  engine::GameObject* firstLevel = Child(g.In<game::LevelSelectPanel>("List/Viewport/Content"), 0);
  ASSERT_NE(firstLevel, nullptr);
  g.Click(firstLevel);
  g.Seconds(0.9f);
  g.Shot("loading");
  g.Seconds(1.0f);
  g.Shot("hud");
  engine::GameObject* tabs = g.In<game::HudPanel>("SpawnMenu/Drawer/Tabs/Viewport/Content");
  engine::GameObject* items = g.In<game::HudPanel>("SpawnMenu/Drawer/Items/Viewport/Content");
  if (engine::GameObject* dolls = Child(tabs, 2)) {
    g.Click(dolls);
    g.Seconds(0.3f);
    g.Shot("hud_spawn_menu");
  }
  game::StorageManager::Instance()->SetScore(120, true);
  if (engine::GameObject* tools = Child(tabs, 3)) {
    g.Click(tools);
    g.Seconds(0.3f);
    if (engine::GameObject* priced = Child(items, 1)) {
      g.Click(priced);
      g.Seconds(0.5f);
      g.Shot("unlock");
      g.ui().HideUnlockDialog();
    }
  }
  g.ui().ShowLevelSuccessDialog();
  g.Seconds(0.5f);
  g.Shot("level_success");
  g.ui().GetPanel<game::LevelSuccessDialog>()->Hide();
  g.ui().ShowLevelFailedDialog();
  g.Seconds(0.5f);
  g.Shot("level_failed");
  g.ui().GetPanel<game::LevelFailedDialog>()->Hide();
  g.ui().ShowRateANdShareDialog();
  g.Seconds(0.5f);
  g.Shot("rate_share");
}
