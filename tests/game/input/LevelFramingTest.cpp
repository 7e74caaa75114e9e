// How each level is framed in the real game at a desktop and a phone-sized window: where the
// view opens, how far it zooms, and that placing things leaves it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameManager.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "game/ui/HudPanel.h"
#include "game/ui/SelectableTabButton.h"
#include "game/ui/SpawnableButton.h"
#include "game/ui/TabGroup.h"
#include "tests/game/ui/RealGame.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;
using uitest::RealGame;

namespace {

// The name ends up in test names, data folder names and picture names, so it must be unique and
// hold only letters, digits or underscores.
struct WindowSize {
  int width, height;
  const char* name;
};
constexpr WindowSize kWindows[] = {{1280, 720, "desktop"}, {960, 432, "phone"}};
// GoogleTest finds this overload by argument lookup and uses it to show the parameter; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const WindowSize& w, std::ostream* os) { *os << w.width << " x " << w.height; }

// Where on each level's floor a doll stands near the view's centre, and whether that is inside
// the camera's follow dead zone (the workshop's middle is its magic box, so a doll stands beside it).
struct Spot {
  float x;
  bool insideDeadZone;
};
// Levels not named here get the default spot, so a new level whose floor is blocked at x = -1, or
// whose view opens far from it, needs a line of its own.
Spot SpotIn(const std::string& level) {
  if (level == "levels/workshop") return {4.5f, false};
  return {-1, true};
}

// Starts a whole game for each test and window size, so no level, zoom or placed item carries over
// from one test to the next.
class LevelFraming : public ::testing::TestWithParam<WindowSize> {
 protected:
  void SetUp() override {
    const WindowSize& w = GetParam();
    g_ = std::make_unique<RealGame>(w.width, w.height, std::string("framing_") + w.name);
    ASSERT_TRUE(g_->started());
    g_->Frames(2);
    g_->Seconds(0.5f);
  }

  RealGame& g() { return *g_; }
  CameraManager& camera() { return *CameraManager::Instance(); }
  engine::Camera& cam() { return *camera().GetCam(); }
  float screenHeight() const { return static_cast<float>(GetParam().height); }
  // The position of the virtual camera, which the tests compare before and after placing things to
  // see whether the view was moved.
  Vec3 centre() { return camera().GetVCam()->transform().position(); }

  // The waits let each screen change finish before the next begins. The panel check at the end
  // confirms that play has really started, since taps and lookups in the HUD depend on it.
  void Open(int level) {
    GameManager* gm = GameManager::Instance();
    // As a player comes: from the level select, which hides the menu.
    g().ui().TransitionToLevelSelect();
    g().Seconds(0.8f);
    g().ui().TransitionToLevel(gm->levels[level].Get());
    g().Seconds(2.0f);
    ASSERT_TRUE(g().Panel<HudPanel>().gameObject().activeSelf());
  }

  // A tap where the world point shows.
  void Tap(Vec3 world) {
    // Converted with the camera as it stands now, so the point must be in view and clear of the
    // interface when the tap is made.
    Vec3 s = cam().WorldToScreenPoint(world);
    g().ClickAt({s.x, s.y});
  }
  // Selects the item and taps the world, then takes the child that was appended: with 2 children
  // before, the new one is at index 2. If the tap placed nothing, the failure is recorded and null
  // is returned for the caller to stop on.
  engine::GameObject* Place(const char* item, Vec3 world) {
    SpawnManager* spawn = SpawnManager::Instance();
    spawn->SetItemToSpawnSo(g().session().content().Get<SpawnableItemSO>(item));
    int before = spawn->GetSpawnContainer()->transform().childCount();
    Tap(world);
    engine::Transform& container = spawn->GetSpawnContainer()->transform();
    EXPECT_EQ(container.childCount(), before + 1) << item;
    return container.childCount() > before ? &container.GetChild(before)->gameObject() : nullptr;
  }
  // On-screen height of everything the object's colliders cover, as a share of the screen.
  float ShareOfScreenHeight(engine::GameObject* o) {
    // The range starts inverted so that the first collider sets both ends. An object without
    // colliders gives minus infinity, which fails the lower limits in the tests. As an example, a
    // doll 1.8 units tall at 100 pixels per unit covers 180 of 720 pixels, a share of 0.25.
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (engine::Collider2D* c : o->GetComponentsInChildren<engine::Collider2D>()) {
      low = std::min(low, c->bounds().min().y);
      high = std::max(high, c->bounds().max().y);
    }
    return (high - low) * cam().pixelsPerUnit() / screenHeight();
  }
  // The top of the highest control shown along the bottom of the screen.
  float ControlsTop() {
    // Screen y grows upwards, so the largest corner is the top edge. The result stays 0 when none
    // of the controls is shown.
    float top = 0;
    for (const char* c : {"Selection/Walk", "Selection/JumpButton", "Selection/FistButton", "Selection/FireButton",
                          "Selection/Joystick", "Selection/DeleteButton", "Selection/FlipButton"}) {
      engine::GameObject* o = g().In<HudPanel>(c);
      // Which controls are shown depends on the selection, and a hidden one must not raise the
      // limit.
      if (!o->activeInHierarchy()) continue;
      engine::ui::Quad q = engine::ui::ScreenQuad(*o->GetComponent<engine::ui::RectTransform>());
      for (const Vec2& p : q.p) top = std::max(top, p.y);
    }
    return top;
  }
  void Scroll(float amount, int times) {
    // Over the middle of the world, clear of the interface.
    g().session().input()->InjectMouseMove({GetParam().width * 0.5f, screenHeight() * 0.6f});
    g().Frames(1);
    // One notch per frame, so each is handled as a scroll of its own. Negative amounts move the
    // view closer and positive ones widen it.
    for (int i = 0; i < times; ++i) {
      g().session().input()->InjectScroll(0, amount);
      g().Frames(1);
    }
  }

  std::unique_ptr<RealGame> g_;
};

}  // namespace

TEST_P(LevelFraming, EachLevelOpensOnItsGroundAboveTheControlsAndPlacingThingsLeavesTheViewAlone) {
  GameManager* gm = GameManager::Instance();
  for (int level = 0; level < static_cast<int>(gm->levels.size()); ++level) {
    SCOPED_TRACE(gm->levels[level].id());
    Open(level);
    // A prop and then a doll standing on the floor in the middle of the view.
    Vec3 start = centre();
    // Placed off centre, so a camera that did follow props would have a distance to cover and the
    // exact comparison below would notice.
    Place("items/collector_ball", {start.x + 2, start.y + 1, 0});
    g().Seconds(0.5f);
    EXPECT_EQ(centre(), start) << "a prop is not followed";
    Spot spot = SpotIn(gm->levels[level].id());
    engine::GameObject* doll = Place("dolls/items/ragdoll", {spot.x, 0.25f, 0});
    ASSERT_NE(doll, nullptr);
    // Time for the doll to settle and for the camera to move, if it is going to, before anything
    // is measured.
    g().Seconds(1.5f);
    // In the workshop the doll stands at x = 4.5, outside the dead zone, where the view may follow
    // it; the framing checks below still apply there.
    if (spot.insideDeadZone) {
      EXPECT_EQ(centre(), start) << "a doll standing inside the follow dead zone does not move the view";
    }
    // The doll's controls are shown now.
    ASSERT_TRUE(g().In<HudPanel>("Selection/Walk")->activeInHierarchy());
    // The floor line in screen pixels. On the 432 pixel high window it must be at least 13 pixels
    // above the highest control and below 194.
    float ground = cam().WorldToScreenPoint({0, gm->GetCurrentLevelDefinition()->minY, 0}).y;
    EXPECT_GT(ground, ControlsTop() + 0.03f * screenHeight()) << "the floor shows clear above the bottom controls";
    EXPECT_LT(ground, 0.45f * screenHeight()) << "and the view is mostly above it";
    float share = ShareOfScreenHeight(doll);
    EXPECT_GT(share, 0.22f) << "a standing doll is about a quarter of the screen tall";
    EXPECT_LT(share, 0.30f);
    g().Shot(std::string("framing_") + GetParam().name + "_" + std::to_string(level));
    // Clears the doll before the next level opens, and the frame lets the removal take effect.
    SpawnManager::Instance()->ClearItems();
    g().Frames(1);
  }
}

TEST_P(LevelFraming, ZoomRunsFromADollHalfTheScreenTallToTheWholeLevel) {
  GameManager* gm = GameManager::Instance();
  for (int level = 0; level < static_cast<int>(gm->levels.size()); ++level) {
    SCOPED_TRACE(gm->levels[level].id());
    Open(level);
    engine::GameObject* doll = Place("dolls/items/ragdoll", {SpotIn(gm->levels[level].id()).x, 0.25f, 0});
    ASSERT_NE(doll, nullptr);
    g().Seconds(1.5f);
    // The checks take the zoom to be at its limit after these 20 notches and after the 60 outward
    // ones below, so a finer zoom step would need larger counts.
    Scroll(-1, 20);
    float share = ShareOfScreenHeight(doll);
    EXPECT_GT(share, 0.42f) << "the closest view shows a doll about half the screen tall";
    EXPECT_LT(share, 0.55f);
    g().Shot(std::string("zoom_in_") + GetParam().name + "_" + std::to_string(level));

    Scroll(1, 60);
    const BoxBounds& level_box = camera().confinerBox;
    // Opposite corners of the screen, bottom left and top right, give the world rectangle that is
    // visible.
    Vec3 low = cam().ScreenToWorldPoint({0, 0, 10});
    Vec3 high = cam().ScreenToWorldPoint({static_cast<float>(GetParam().width), screenHeight(), 10});
    EXPECT_LE(low.x, level_box.minX + 0.01f) << "the widest view holds the whole level";
    EXPECT_LE(low.y, level_box.minY + 0.01f);
    EXPECT_GE(high.x, level_box.maxX - 0.01f);
    EXPECT_GE(high.y, level_box.maxY - 0.01f);
    // The view has the window's proportions, so in general only one side can match the level. A
    // box of 44 by 22 in a 960 x 432 window needs a view of about 48.9 by 22: the height fits and
    // the width has room to spare. Being larger both ways would mean the zoom goes too far out.
    bool fitsOneWay = (high.x - low.x) <= (level_box.maxX - level_box.minX) + 0.02f ||
                      (high.y - low.y) <= (level_box.maxY - level_box.minY) + 0.02f;
    EXPECT_TRUE(fitsOneWay) << "and no more than it needs";
    g().Shot(std::string("zoom_out_") + GetParam().name + "_" + std::to_string(level));
    SpawnManager::Instance()->ClearItems();
    g().Frames(1);
  }
}

TEST_P(LevelFraming, TheSpawnMenuShowsItsSevenGroupTabsWithoutScrolling) {
  Open(0);
  g().Seconds(0.6f);  // the drawer is open when a level starts
  auto* tabs = g().In<HudPanel>("SpawnMenu")->GetComponent<TabGroup>();
  ASSERT_EQ(tabs->tabs.size(), 7u);
  // Corner 0 of the quad serves as the bottom of the viewport and corner 2 as its top. The half
  // pixel allowed below absorbs rounding in the layout.
  engine::ui::Quad view = engine::ui::ScreenQuad(*g().In<HudPanel>("SpawnMenu/Drawer/Tabs/Viewport")
                                                       ->GetComponent<engine::ui::RectTransform>());
  for (auto& tab : tabs->tabs) {
    engine::ui::Quad q = engine::ui::ScreenQuad(*tab->GetComponent<engine::ui::RectTransform>());
    for (const Vec2& p : q.p) {
      EXPECT_GE(p.y, view.p[0].y - 0.5f) << tab->gameObject().name();
      EXPECT_LE(p.y, view.p[2].y + 0.5f) << tab->gameObject().name();
      EXPECT_GE(p.x, -0.5f);
      EXPECT_GE(p.y, -0.5f);
      EXPECT_LE(p.y, screenHeight() + 0.5f);
    }
  }
  g().Shot(std::string("spawn_menu_") + GetParam().name);

  // The dolls' group: every doll's icon is a drawn bust with a face on it.
  for (auto& tab : tabs->tabs) {
    // Picked by group type and not by position, so reordering the tabs does not break the test.
    if (tab->spawnableGroupSO->groupType == GroupType::dolls) g().Click(&tab->gameObject());
  }
  g().Seconds(0.3f);
  engine::GameObject* grid = g().In<HudPanel>("SpawnMenu/Drawer/Items/Viewport/Content");
  ASSERT_GE(grid->transform().childCount(), 3);
  for (engine::Transform* b : grid->transform().children()) {
    auto* button = b->gameObject().GetComponent<SpawnableButton>();
    ASSERT_TRUE(button && button->icon && button->icon->sprite);
    const engine::Sprite& icon = *button->icon->sprite;
    ASSERT_NE(icon.shape, nullptr) << "drawn from a shape, so it is drawn again at the size it shows";
    EXPECT_GE(icon.shape->layers.size(), 3u) << "a head with an eye and a mouth";
  }
  g().Shot(std::string("spawn_menu_dolls_") + GetParam().name);
}

TEST_P(LevelFraming, TheFrameRateShowsOnlyInTheDeveloperOverlay) {
  Open(0);
  auto* fps = g().In<HudPanel>("Fps")->GetComponent<engine::ui::Text>();
  // Long enough in play for a frame rate display to have appeared if it were going to, so the
  // check is not passed merely by looking too early.
  g().Seconds(1.5f);
  EXPECT_FALSE(fps->enabled()) << "no frame rate in play";
  auto* render = g().scene().GetSystem<engine::RenderSystem>();
  ASSERT_NE(render, nullptr);
  render->developerOverlay = true;
  g().Seconds(1.1f);
  EXPECT_TRUE(fps->enabled());
  EXPECT_NE(fps->text.find("FPS"), std::string::npos);
  render->developerOverlay = false;
  // A single frame must be enough to hide the text again once the overlay is off.
  g().Frames(1);
  EXPECT_FALSE(fps->enabled());
}

// Runs every test of the suite once per window and ends its name with "desktop" or "phone".
INSTANTIATE_TEST_SUITE_P(Windows, LevelFraming, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });
