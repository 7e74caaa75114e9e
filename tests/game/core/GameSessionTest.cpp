/*
 * Starts the complete game session without a window, on its real content and main scene, and
 * checks that a launch leads to a playable level and that progress outlasts a restart. Each test
 * first adds the headless systems, then calls Start, then runs frames, because the managers come
 * up while the loop runs. The fixture points the data folder at a temporary directory, which is
 * all that two sessions in one test share.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/core/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// The real game's content and main scene, headless, with a data folder of its own.
class GameSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("session_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Has to happen before a session is created, so that the player's real save is neither read
    // nor overwritten.
    engine::SetDataFolderForTests(dir_.string());
    // Offline, the launch does not wait for advertising, so a frame or two is enough to reach the
    // menu.
    engine::SetNetworkReachableForTests(false);
  }
  void TearDown() override {
    engine::SetNetworkReachableForTests(std::nullopt);
    engine::SetDataFolderForTests("");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

}  // namespace

TEST_F(GameSessionTest, LaunchesPlaysTheMusicAndOpensTheFirstLevel) {
  engine::LogCapture log;
  engine::ScopedRecordingAnalytics analytics;
  game::GameSession session;
  ASSERT_TRUE(session.contentLoaded());
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(2);

  EXPECT_TRUE(log.Contains("******************* Botstraping application **************************"));
  auto* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The main menu opens first; the first level is built once it is chosen, as level select does.
  ASSERT_FALSE(gm->levels.empty());
  game::UIManager::Instance()->TransitionToLevel(gm->levels.front().Get());
  session.loop().RunSeconds(1.0f);
  // Checks the whole run so far, from loading content to building the level, for lines marked as
  // errors.
  EXPECT_FALSE(log.Contains("[error]"));
  ASSERT_NE(gm->currentLevelDefinition, nullptr);
  EXPECT_LT(gm->currentLevelDefinition->minX, gm->currentLevelDefinition->maxX);
  EXPECT_LT(gm->currentLevelDefinition->minY, gm->currentLevelDefinition->maxY);
  EXPECT_NE(session.scene().FindWithTag("World"), nullptr);

  // The music loops through its group at the stored volume.
  auto plays = session.recordedAudio()->Calls(engine::RecordingAudioBackend::Call::Play);
  ASSERT_FALSE(plays.empty());
  EXPECT_TRUE(plays.back().loop);
  float db = 0;
  ASSERT_TRUE(session.audio()->mixer().GetFloat("musicMaster", db));
  // A first launch stores a music volume of 0.5, which the mixer must hold as decibels, about
  // -13.86.
  EXPECT_NEAR(db, game::VolumeToDecibels(0.5f), 1e-4);
}

TEST_F(GameSessionTest, CoinsAndUnlocksSurviveARestart) {
  {
    // The inner scope destroys the first session before the second begins, so the second can know
    // the values only from disk.
    game::GameSession session;
    session.AddHeadlessSystems();
    ASSERT_TRUE(session.Start());
    session.loop().RunFrames(1);
    game::StorageManager::Instance()->SetScore(250, true);
    // Unlocking spends the price: 250 - 100 leaves the 150 expected after the restart.
    game::StorageManager::Instance()->SetItemAvailable("doll", 100);
  }
  game::GameSession session;
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(1);
  EXPECT_EQ(game::StorageManager::Instance()->GetScore(), 150);
  EXPECT_TRUE(game::StorageManager::Instance()->IsItemAvailable("doll"));
}
