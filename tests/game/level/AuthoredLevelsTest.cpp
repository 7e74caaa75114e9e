/*
 * Opens the game's real levels headless and plays in them with simulated mouse taps. The fixture
 * redirects process-wide settings such as the data folder, the network state and the interface hit
 * test, and puts them back afterwards. Each test then starts its own session, sets a level
 * definition, signals that loading is ready and runs a few frames before tapping. Taps are aimed
 * through the current camera, so camera controls are switched off first, and results are read from
 * the spawn manager's container and selection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/input/CameraManager.h"
#include "game/input/PointerOverUI.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/RateSharePoppupDialog.h"
#include "game/ui/UIManager.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// The real game's content and main scene, headless, opening each of the game's levels.
class AuthoredLevelsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's data, and
  // clearing the folder first removes what an earlier process with the same id may have left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("levels_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolderForTests(dir_.string());
    engine::SetNetworkReachableForTests(false);
    // Taps go to the world, whatever screen the interface shows.
    SetPointerOverUIForTests(false);
  }
  // These overrides outlive a single test, so they must be undone here. The sessions are locals of
  // the test bodies and are already gone when the folder is deleted.
  void TearDown() override {
    SetPointerOverUIForTests(std::nullopt);
    engine::SetNetworkReachableForTests(std::nullopt);
    engine::SetDataFolderForTests("");
    fs::remove_all(dir_);
  }

  // Press and release get a frame each, so the game sees the button held before it sees it let go.
  // The world point has to be within the current view.
  void Tap(GameSession& session, engine::Vec3 world) {
    engine::Vec3 s = CameraManager::Instance()->GetCam()->WorldToScreenPoint(world);
    session.input()->InjectMouseMove({s.x, s.y});
    session.input()->InjectMouseButton(0, true);
    session.loop().RunFrames(1);
    session.input()->InjectMouseButton(0, false);
    session.loop().RunFrames(1);
  }

  fs::path dir_;
};

// The bounds a level must report and where to drop the doll in it, listed in the same order as the
// game manager's levels.
struct Expected {
  const char* id;
  float minX, maxX, minY, maxY;
  float dollX;  // a clear stretch of floor
};

TEST_F(AuthoredLevelsTest, EachLevelBuildsEnclosedAndADollDroppedInItLandsOnItsFloor) {
  const Expected levels[] = {
      {"levels/arena", -22, 22, 0, 22, -1},
      {"levels/dungeon", -18, 18, 0, 16, -1},
      {"levels/canyon", -26, 26, 0, 18, -20},
      {"levels/workshop", -16, 16, 0, 15, -10},
  };
  GameSession session;
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(2);
  GameManager* gm = GameManager::Instance();
  // The loop indexes the game's levels by the size of this table, so a difference in length has to
  // stop the test first.
  ASSERT_EQ(gm->levels.size(), std::size(levels));
  auto* doll = session.content().Get<SpawnableItemSO>("dolls/items/ragdoll");
  ASSERT_NE(doll, nullptr);

  for (size_t i = 0; i < std::size(levels); ++i) {
    const Expected& e = levels[i];
    SCOPED_TRACE(e.id);
    ASSERT_EQ(gm->levels[i].id(), e.id);
    // Made anew for each level, so an error logged while building one is not blamed on another.
    engine::LogCapture log;
    gm->SetLevelDefinition(gm->levels[i].Get());
    // Called directly in place of the loading screen, so the level is built without waiting for
    // the interface to change screens.
    gm->OnLoadingScreenReady();
    session.loop().RunFrames(2);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    LevelDefinition* ld = gm->GetCurrentLevelDefinition();
    EXPECT_FLOAT_EQ(ld->minX, e.minX);
    EXPECT_FLOAT_EQ(ld->maxX, e.maxX);
    EXPECT_FLOAT_EQ(ld->minY, e.minY);
    EXPECT_FLOAT_EQ(ld->maxY, e.maxY);
    EXPECT_FALSE(ld->levelName.empty());
    EXPECT_NE(ld->thumbnail, nullptr);

    // Drop a doll from half a unit above the floor and let it settle.
    CameraManager::Instance()->DisableCameraControls();
    SpawnManager* spawn = SpawnManager::Instance();
    spawn->SetItemToSpawnSo(doll);
    Tap(session, {e.dollX, e.minY + 0.5f, 0});
    engine::GameObject* container = spawn->GetSpawnContainer();
    ASSERT_EQ(container->transform().childCount(), 1);
    engine::GameObject* placed = &container->transform().GetChild(0)->gameObject();
    ASSERT_NE(placed->GetComponent<Ragdoll2D>(), nullptr);
    session.loop().RunSeconds(3);
    // Starts at infinity so that the first collider replaces it. If the doll had no colliders it
    // would stay infinite and fail the floor check below.
    float lowest = std::numeric_limits<float>::infinity();
    for (engine::Collider2D* c : placed->GetComponentsInChildren<engine::Collider2D>()) {
      engine::Bounds b = c->bounds();
      lowest = std::min(lowest, b.min().y);
      // Both sides are checked for each collider, so a single limb pushed through a wall fails
      // even when the body is inside.
      EXPECT_GT(b.min().x, e.minX - 0.05f);
      EXPECT_LT(b.max().x, e.maxX + 0.05f);
    }
    EXPECT_NEAR(lowest, e.minY, 0.15f) << "the doll rests on the floor, neither sunk into it nor floating";
    // The next level expects exactly one child in the container after its tap, so this doll must
    // be gone by then.
    spawn->ClearItems();
    session.loop().RunFrames(1);
  }
}

TEST_F(AuthoredLevelsTest, TheThirtiethPlacementOfTheRunOpensTheRateAndSharePrompt) {
  GameSession session;
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(2);
  GameManager* gm = GameManager::Instance();
  gm->SetLevelDefinition(gm->levels[0].Get());
  gm->OnLoadingScreenReady();
  session.loop().RunFrames(2);
  CameraManager::Instance()->DisableCameraControls();
  auto* prompt = UIManager::Instance()->GetPanel<RateSharePoppupDialog>();
  ASSERT_NE(prompt, nullptr);
  SpawnManager* spawn = SpawnManager::Instance();
  spawn->SetItemToSpawnSo(session.content().Get<SpawnableItemSO>("items/collector_ball"));
  // The prompt is checked before each placement, so it must still be closed after 29 and open only
  // with the thirtieth. Clearing first keeps the tapped spot free, since a tap on an item already
  // there could select it instead of placing another.
  for (int i = 1; i <= 30; ++i) {
    EXPECT_FALSE(prompt->gameObject().activeSelf()) << "before placement " << i;
    spawn->ClearItems();
    session.loop().RunFrames(1);
    Tap(session, {4, 2, 0});
  }
  // The count covers the whole run: clearing the items before each tap does not reset it.
  EXPECT_EQ(spawn->itemsSpawned, 30);
  EXPECT_TRUE(prompt->gameObject().activeSelf());
}

TEST_F(AuthoredLevelsTest, ATapOnAPlacedDollsLimbSelectsThatDollAndPlacesNoOther) {
  GameSession session;
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(2);
  GameManager* gm = GameManager::Instance();
  gm->SetLevelDefinition(gm->levels[0].Get());
  gm->OnLoadingScreenReady();
  session.loop().RunFrames(2);
  CameraManager::Instance()->DisableCameraControls();
  SpawnManager* spawn = SpawnManager::Instance();
  spawn->SetItemToSpawnSo(session.content().Get<SpawnableItemSO>("dolls/items/ragdoll"));
  // The dolls stand 4 units apart, so the second tap meets empty space and places a doll instead
  // of selecting the first.
  Tap(session, {-2, 0.2f, 0});
  Tap(session, {2, 0.2f, 0});
  engine::Transform& container = spawn->GetSpawnContainer()->transform();
  ASSERT_EQ(container.childCount(), 2);
  engine::GameObject* first = &container.GetChild(0)->gameObject();
  ASSERT_NE(spawn->GetCurrentSelection(), nullptr);
  EXPECT_NE(spawn->GetCurrentSelection()->GetGameObject(), first) << "the newest doll is selected";
  // The first doll's chest.
  engine::Vec3 chest = first->transform().Find("Torso")->position();
  // The doll is still the chosen item, so a tap that missed the chest would add a third one. An
  // unchanged count together with the changed selection shows that the limb was hit and led to its
  // whole doll.
  Tap(session, chest);
  EXPECT_EQ(container.childCount(), 2);
  ASSERT_NE(spawn->GetCurrentSelection(), nullptr);
  EXPECT_EQ(spawn->GetCurrentSelection()->GetGameObject(), first);
}

}  // namespace
