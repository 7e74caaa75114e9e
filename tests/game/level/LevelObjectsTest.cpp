/*
 * Plays short scenes with the exit, the coin, the confiner and the balls and limbs that meet them,
 * with a running game manager and a score record in a file. A test places templates with Make,
 * steps frames until physics has brought them together, then reads the state machine, the score or
 * a handle. SetUp switches the game to its playing state, which is where the exit test begins.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/level/Collectable.h"
#include "game/level/Confiner.h"
#include "tests/game/level/LevelTestScene.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// A level being played: the game manager in its playing state and a saved record.
class LevelObjectsTest : public game::testing::LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    // The process id in the folder name keeps test processes that run side by side from sharing
    // one prefs file.
    dir_ = fs::temp_directory_path() / ("levelobjects_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_.emplace((dir_ / "prefs.json").string());
    storage = scene_->CreateObject("StorageManager")->AddComponent<StorageManager>();
    storage->SetStore(&*store_);
    storage->Init();
    game = scene_->CreateObject("GameManager")->AddComponent<GameManager>();
    game->Init();
    game->gameStateMachine->SwitchState(game->gameStateMachine->GetState<GamePlayState>());
  }
  void TearDown() override {
    // The scene goes first, and with it the storage manager that was given a pointer to store_,
    // while store_ is still alive.
    LevelTestScene::TearDown();
    fs::remove_all(dir_);
  }
  static int Count(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  fs::path dir_;
  std::optional<engine::PreferenceStore> store_;
  StorageManager* storage = nullptr;
  GameManager* game = nullptr;
};

TEST_F(LevelObjectsTest, OnlyTheTargetLayerReachingTheExitWinsAndOnlyOnce) {
  engine::LogCapture log;
  Make("exit", {0, 0, 0});
  Make("ball_item", {0, 2, 0});
  // The item ball gets its 60 frames alone, so a game over after them can only come from the
  // limbs.
  Frames(60);
  EXPECT_TRUE(game->gameStateMachine->IsCurrentStateOfType<GamePlayState>());
  Make("limb", {0.3f, 2, 0});
  // This limb starts one unit higher and arrives later, when the game is already over; the single
  // log line shows that it ends nothing twice.
  Make("limb", {-0.3f, 3, 0});
  Frames(90);
  EXPECT_TRUE(game->gameStateMachine->IsCurrentStateOfType<GameOverState>());
  EXPECT_EQ(Count(log, "game over"), 1);
}

TEST_F(LevelObjectsTest, ACollectorOfTheTargetLayerTakesTheValueOnceIntoCounterAndRecord) {
  int before = storage->GetScore();
  engine::GameObject* coin = Make("coin", {0, 0, 0});
  // The handle turns false once the coin is destroyed, while the raw pointer would dangle.
  engine::Handle<engine::GameObject> coinHandle = coin;
  // Two collectors arrive in the same step: the coin still pays once.
  Make("ball", {0.1f, 1, 0});
  Make("ball", {-0.1f, 1, 0});
  Frames(60);
  EXPECT_FALSE(coinHandle);
  // The coin is worth 3, so paying both balls would give 6.
  EXPECT_EQ(game->currentGameStats.totalScore, 3);
  EXPECT_EQ(storage->GetScore(), before + 3);
  // Kept in the stored record, not only in memory.
  engine::PreferenceStore reread((dir_ / "prefs.json").string());
  EXPECT_TRUE(reread.HasKey(StorageManager::DATA_PREFS));
}

TEST_F(LevelObjectsTest, ACollectorOnAnotherLayerLeavesTheCoin) {
  engine::Handle<engine::GameObject> coin = Make("coin", {0, 0, 0});
  Make("ball_item", {0, 1, 0});
  Frames(60);
  EXPECT_TRUE(coin);
  EXPECT_EQ(game->currentGameStats.totalScore, 0);
}

TEST_F(LevelObjectsTest, TheConfinerBoxIsCentredOnTheObjectAtItsScale) {
  engine::GameObject* o = Make("confiner", {3, 1, 0});
  o->transform().SetLocalScale({2, 0.5f, 1});
  BoxBounds b = o->GetComponent<Confiner>()->GetBoxBounds();
  // The half width is 10 after the x scale of 2, so around x = 3 the box runs from -7 to 13.
  EXPECT_FLOAT_EQ(b.minX, -7);
  EXPECT_FLOAT_EQ(b.maxX, 13);
  // The outline spans y -1..3 (centre 1 above the object), yet the box is centred on it.
  EXPECT_FLOAT_EQ(b.minY, 0);
  // The outline's height of 4 at scale 0.5 is 2, one unit either way from y = 1. Centred on the
  // outline it would run from 0.5 to 2.5.
  EXPECT_FLOAT_EQ(b.maxY, 2);
  // The width field stays 0 although the box spans 20 units, so its size has to come from the
  // limits.
  EXPECT_EQ(b.width, 0);
}

}  // namespace
