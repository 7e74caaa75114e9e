// The spawn menu: group tabs, the item grid, choosing what a tap places, and unlocking.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/Crypt.h"
#include "game/ui/AnimatedTextCounter.h"
#include "game/ui/GroupContent.h"
#include "game/ui/ScoreWidget.h"
#include "game/ui/SelectableTabButton.h"
#include "game/ui/SelectionInfo.h"
#include "game/ui/SpawnableButton.h"
#include "game/ui/TabGroup.h"
#include "tests/game/ui/ScreenFixture.h"

using namespace game;

namespace {

// Builds a HUD by hand with the menu, the selection text and the coin counter, plus the unlock and
// shop dialogs, then enters the first level so that taps on the world can place items. The raw
// pointers below are borrowed from the scene and are set anew for each test.
class SpawnMenu : public uitest::ScreenFixture {
 public:
  void SetUp() override {
    ScreenFixture::SetUp();
    Build([&] {
      hud = AddPanel<HudPanel>("Hud");
      auto* menu = Element("SpawnMenu", hud);
      tabs = menu->AddComponent<TabGroup>();
      tabs->container = Element("Tabs", menu);
      tabs->tabButtonPf.id = "tab";
      // The order fixes the indexes used by the tests: Tab(0) is tools, with the pebble at Item(0)
      // and the saw at Item(1), and Tab(1) is props, with the crate at Item(0).
      for (const char* id : {"groups/tools", "groups/props"}) {
        tabs->groups.emplace_back(id, content_.Get<SpawnableGroupSO>(id));
      }
      grid = menu->AddComponent<GroupContent>();
      grid->tabGroup = tabs;
      grid->spawnableButtonPf.id = "item";
      grid->container = Element("Grid", menu);
      auto* selectionObject = Element("Selection", hud);
      selection = selectionObject->AddComponent<SelectionInfo>();
      selection->descriptionText = selectionObject->AddComponent<engine::ui::Text>();
      auto* counterObject = Element("Coins", hud);
      counterText = counterObject->AddComponent<engine::ui::Text>();
      counter = counterObject->AddComponent<ScoreWidget>();
      counter->scoreText = counterText;
      counter->textAnimator = counterObject->AddComponent<AnimatedTextCounter>();
      unlock = AddPanel<UnlockDialog>("Unlock");
      AddButton(unlock, "UnlockButton");
      AddButton(unlock, "DismissButton");
      unlock->descriptionText = Element("Name", unlock)->AddComponent<engine::ui::Text>();
      unlock->priceText = Element("Price", unlock)->AddComponent<engine::ui::Text>();
      shop = AddPanel<ShopDialog>("Shop");
      AddButton(shop, "DismissButton");
    });
    game->scoreWidget = counter;
    Frames(1);
    SpawnManager::Instance()->selectableLayers = engine::LayerMask::Everything();
    game->SetLevelDefinition(game->levels[0].Get());
    game->OnLoadingScreenReady();
    hud->Show();
    Frames(1);
  }
  engine::GameObject* Element(const char* name, engine::Component* parent) { return Element(name, &parent->gameObject()); }
  engine::GameObject* Element(const char* name, engine::GameObject* parent) {
    auto* o = scene_->CreateObject(name, &parent->transform());
    o->AddComponent<engine::ui::RectTransform>()->Stretch();
    return o;
  }
  SelectableTabButton* Tab(int i) { return tabs->tabs[i].Get(); }
  // Reads the buttons of the open group only, so the same index means another item after a tab
  // change, and with no group open there is no valid index.
  SpawnableButton* Item(int i) { return grid->buttons[i].Get(); }
  void Click(engine::Component* c) { c->GetComponent<engine::ui::Button>()->Press(); }
  // Unlike Click, which uses the button on the component's own object, this finds a child by name.
  // The result is used unchecked, so the child must exist.
  void Press(engine::Component* panel, const char* button) {
    panel->transform().Find(button)->gameObject().GetComponent<engine::ui::Button>()->Press();
  }
  int Placed() { return SpawnManager::Instance()->GetSpawnContainer()->transform().childCount(); }
  SpawnableItemSO* Chosen() { return SpawnManager::Instance()->currentItemToSpawnSo; }
  SpawnableItemSO* Record(const char* id) { return content_.Get<SpawnableItemSO>(id); }

  HudPanel* hud = nullptr;
  TabGroup* tabs = nullptr;
  GroupContent* grid = nullptr;
  SelectionInfo* selection = nullptr;
  ScoreWidget* counter = nullptr;
  engine::ui::Text* counterText = nullptr;
  UnlockDialog* unlock = nullptr;
  ShopDialog* shop = nullptr;
};

}  // namespace

TEST_F(SpawnMenu, TabsOpenAndCloseTheirGroupsOneAtATime) {
  ASSERT_EQ(tabs->tabs.size(), 2u);
  int clicks = Clicks();
  Click(Tab(0));
  EXPECT_EQ(Clicks(), clicks);  // tabs are silent
  ASSERT_EQ(grid->buttons.size(), 2u);
  EXPECT_EQ(Item(1)->spawnableItemSO, Record("items/saw"));
  EXPECT_EQ(Tab(0)->frame->sprite, Tab(0)->selected);
  Click(Tab(1));
  EXPECT_FALSE(Tab(0)->isSelected);
  EXPECT_EQ(Tab(0)->frame->sprite, Tab(0)->normal);
  ASSERT_EQ(grid->buttons.size(), 1u);
  // The button list is already down to one here, but the container's children are counted after a
  // frame, when the old group's objects have left it.
  Frames(1);
  EXPECT_EQ(grid->container->transform().childCount(), 1);
  Click(Tab(1));
  Frames(1);
  EXPECT_TRUE(grid->buttons.empty());
  EXPECT_EQ(grid->container->transform().childCount(), 0);
  // Closing leaves currentGroupSo on the last group opened, so a set value does not mean that a
  // group is open.
  EXPECT_EQ(grid->currentGroupSo, content_.Get<SpawnableGroupSO>("groups/props"));
}

TEST_F(SpawnMenu, TheChosenItemIsPlacedByATapOnTheWorldUntilItIsUnchosen) {
  engine::ScopedRecordingAnalytics analytics;
  Click(Tab(0));
  Click(Item(0));
  EXPECT_EQ(Chosen(), Record("items/free"));
  EXPECT_EQ(selection->descriptionText->text, "Pebble");
  TapWorld({-4, 3, 0});
  ASSERT_EQ(Placed(), 1);
  EXPECT_EQ(selection->descriptionText->text, "Pebble");  // now the placed one's name
  EXPECT_TRUE(selection->HasSelection());
  // Placing does not use up the choice: a second tap places another pebble with no new click. The
  // two taps are 8 units apart, to keep this one clear of the first pebble.
  TapWorld({4, 3, 0});
  EXPECT_EQ(Placed(), 2);

  Click(Tab(1));  // another group: the choice and the selection go
  EXPECT_EQ(Chosen(), nullptr);
  EXPECT_FALSE(selection->HasSelection());
  Click(Item(0));
  EXPECT_EQ(Chosen(), Record("items/crate"));
  Click(Item(0));
  EXPECT_EQ(Chosen(), nullptr);
  TapWorld({0, 5, 0});
  EXPECT_EQ(Placed(), 2);
}

TEST_F(SpawnMenu, ChoosingAnotherItemUnchoosesTheFirst) {
  // The saw starts locked, and a click on it would open a dialog instead of choosing it.
  storage->SetItemAvailable("saw", 0);
  Click(Tab(0));
  Click(Item(0));
  Click(Item(1));
  EXPECT_FALSE(Item(0)->isSelected);
  EXPECT_EQ(Item(0)->frame->sprite, Item(0)->normal);
  EXPECT_EQ(Chosen(), Record("items/saw"));
}

TEST_F(SpawnMenu, AFreeItemIsNeverLockedAndAMissingSkuIsReported) {
  // Captures from before the tab opens, because the sku message is logged while the grid is
  // filled.
  engine::LogCapture log;
  Click(Tab(0));
  EXPECT_TRUE(log.Contains("item Pebble has no sku"));
  EXPECT_TRUE(Item(0)->isAvailable);
  EXPECT_FALSE(Item(0)->lockIcon->activeSelf());
  EXPECT_FALSE(Item(0)->priceRow->activeSelf());
  EXPECT_FALSE(Item(1)->isAvailable);
  EXPECT_TRUE(Item(1)->lockIcon->activeSelf());
  EXPECT_EQ(Item(1)->priceText->text, "50");
}

TEST_F(SpawnMenu, ALockedItemOpensTheShopWhenCoinsAreShort) {
  // The saw costs 50, so 49 is the highest balance that still falls short. The unlock test uses
  // exactly 50, the lowest that is enough.
  storage->SetScore(49, true);
  engine::ScopedRecordingAnalytics analytics;
  Click(Tab(0));
  Click(Item(1));
  EXPECT_TRUE(Shown(shop));
  EXPECT_FALSE(Shown(unlock));
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, "screen_view");
  EXPECT_EQ(std::get<std::string>(analytics.events()[0].parameters[0].value), "openShopFromLevel");
  EXPECT_EQ(Chosen(), nullptr);
}

TEST_F(SpawnMenu, UnlockingSpendsThePriceOnceChoosesTheItemAndSurvivesARestart) {
  storage->SetScore(50, true);
  hud->Hide();
  hud->Show();  // the counter shows the stored balance
  engine::ScopedRecordingAnalytics analytics;
  engine::LogCapture log;
  Click(Tab(0));
  Click(Item(1));
  ASSERT_TRUE(Shown(unlock));
  EXPECT_EQ(unlock->descriptionText->text, "Saw");
  EXPECT_EQ(unlock->priceText->text, "50");
  Press(unlock, "UnlockButton");
  // Imitates a double tap. The two events counted below belong to the first press, so the second
  // neither spends nor unlocks again.
  Press(unlock, "UnlockButton");
  EXPECT_EQ(storage->GetScore(), 0);
  EXPECT_TRUE(storage->IsItemAvailable("saw"));
  EXPECT_FALSE(Shown(unlock));  // hidden at once
  EXPECT_TRUE(Item(1)->isAvailable);
  EXPECT_FALSE(Item(1)->lockIcon->activeSelf());
  EXPECT_TRUE(Item(1)->isSelected);
  EXPECT_EQ(Chosen(), Record("items/saw"));
  EXPECT_TRUE(log.Contains("Saw unlocked successfuly"));
  // Recording began before the tab was clicked, so the count also shows that opening this dialog
  // sends no event of its own, unlike the shop's screen_view. The spend comes before the unlock.
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0], (engine::AnalyticsEvent{"spend_virtual_currency", {{"coins", 50}}}));
  EXPECT_EQ(analytics.events()[1], (engine::AnalyticsEvent{"unlock_item", {{"saw", 50}}}));
  // The counter's value drops at once while its text runs down over time, so the text is checked
  // only after 1.1 seconds.
  EXPECT_EQ(counter->currentValue, 0);
  Seconds(1.1f);
  EXPECT_EQ(counterText->text, "0");  // counted down

  // A new launch reads the unlock back.
  StorageManager* again = scene_->CreateObject("Reread")->AddComponent<StorageManager>();
  // Both managers use the same store, which the fixture goes on owning, so what this one returns
  // after Init comes from saved data and not from the first manager's fields.
  again->SetStore(&*store_);
  again->Init();
  EXPECT_TRUE(again->IsItemAvailable("saw"));
  EXPECT_EQ(again->GetScore(), 0);
}

TEST_F(SpawnMenu, AfterAFailedUnlockTheUnlockButtonStillWorks) {
  // The balance has to cover the price when the saw is clicked, or the shop would open instead of
  // this dialog.
  storage->SetScore(50, true);
  Click(Tab(0));
  Click(Item(1));
  storage->SetScore(10, true);  // spent elsewhere while the dialog was open
  engine::LogCapture log;
  Press(unlock, "UnlockButton");
  EXPECT_TRUE(log.Contains("Saw unlocked failed: not enought coins"));
  EXPECT_TRUE(Shown(unlock));
  EXPECT_FALSE(storage->IsItemAvailable("saw"));
  storage->SetScore(60, true);
  // The dialog kept its item and callbacks after the failure, so the same button now succeeds: 60
  // - 50 leaves 10.
  Press(unlock, "UnlockButton");
  EXPECT_TRUE(storage->IsItemAvailable("saw"));
  EXPECT_EQ(storage->GetScore(), 10);

  // Dismissed, nothing is spent and the callbacks are gone.
  storage->SetItemAvailable("crate", 0);
  Click(Tab(0));
  unlock->SetItem(Record("items/saw"), [] { FAIL() << "dismissed"; }, {});
  unlock->Show();
  Press(unlock, "DismissButton");
  EXPECT_FALSE(unlock->OnSuccess);
}

TEST_F(SpawnMenu, HidingTheMenuClosesItsTabsAndShowingItAgainEmptiesTheGrid) {
  Click(Tab(0));
  Click(Item(0));
  hud->Hide();
  EXPECT_FALSE(Tab(0)->isSelected);
  hud->Show();
  // Showing again must not add a second set of tabs: two in the list and two in the container, not
  // four.
  EXPECT_EQ(tabs->tabs.size(), 2u);
  EXPECT_EQ(tabs->container->transform().childCount(), 2);
  EXPECT_TRUE(grid->buttons.empty());
  EXPECT_EQ(Chosen(), nullptr);
  Frames(1);
  EXPECT_EQ(grid->container->transform().childCount(), 0);
  Click(Tab(1));
  EXPECT_EQ(grid->buttons.size(), 1u);
}
