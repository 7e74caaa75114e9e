// The screenshot key in the real game: a player pressing Z in a level gets a picture, in the
// pictures folder when there is one and otherwise in the data folder, and the log says where.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/GameManager.h"
#include "tests/game/ui/RealGame.h"

TEST(ScreenshotKey, ZInALevelSavesAPictureAndLogsWhereItWent) {
  uitest::RealGame g(640, 360, "screenshot_key");
  ASSERT_TRUE(g.started());
  g.Frames(2);
  game::GameManager* gm = game::GameManager::Instance();
  g.ui().TransitionToLevel(gm->levels.front().Get());
  g.Seconds(2.0f);

  engine::LogCapture log;
  g.session().loop().SetRenderingEnabled(true);
  g.session().input()->InjectKey(SDL_SCANCODE_Z, true);
  g.Frames(1);
  g.session().input()->InjectKey(SDL_SCANCODE_Z, false);
  g.Frames(2);

  std::vector<std::filesystem::path> pictures;
  for (auto& e : std::filesystem::directory_iterator(engine::PicturesFolder())) {
    if (e.path().extension() == ".png") pictures.push_back(e.path());
  }
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NE(pictures[0].filename().string().find("_screenshot_"), std::string::npos);
  EXPECT_GT(std::filesystem::file_size(pictures[0]), 1000u);
  EXPECT_TRUE(log.Contains("Screenshot captured: " + pictures[0].filename().string()));
  EXPECT_TRUE(log.Contains("Screenshot saved to " + pictures[0].string()));
}
