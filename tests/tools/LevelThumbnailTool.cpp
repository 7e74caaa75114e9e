// A tool, not a test: draws each level whole, without the interface, at the level select's
// thumbnail size, for the thumbnails under content/sprites/level/thumbs.
//
//   ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='LevelThumbnailTool.*'
//
// The pictures go to screens/thumb_<level>.png in the test run's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/VirtualCamera.h"
#include "game/core/GameManager.h"
#include "game/input/CameraManager.h"
#include "tests/game/ui/RealGame.h"

TEST(LevelThumbnailTool, DISABLED_EveryLevelWhole) {
  uitest::RealGame g(640, 360, "thumbnails");
  ASSERT_TRUE(g.started());
  g.Frames(2);
  game::GameManager* gm = game::GameManager::Instance();
  for (auto& level : gm->levels) {
    gm->SetLevelDefinition(level.Get());
    gm->OnLoadingScreenReady();
    g.Seconds(1.5f);
    g.ui().gameObject().SetActive(false);
    game::CameraManager* camera = game::CameraManager::Instance();
    const game::BoxBounds& box = camera->confinerBox;
    engine::VirtualCamera* v = camera->GetVCam();
    float aspect = 640.0f / 360.0f;
    v->orthographicSize = std::max((box.maxY - box.minY) / 2, (box.maxX - box.minX) / (2 * aspect));
    v->transform().SetPosition({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, -10});
    g.Seconds(0.5f);
    std::string name = level.id().substr(level.id().rfind('/') + 1);
    g.Shot("thumb_" + name);
    g.ui().gameObject().SetActive(true);
  }
}
