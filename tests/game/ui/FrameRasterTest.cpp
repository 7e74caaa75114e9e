// The game's real screens drawn by the engine's own rasteriser look as SDL's software renderer
// draws them: the main menu over its blurred world, and a level's backdrop, ground, bleeding
// dolls and interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "tests/engine/render/QuadPictures.h"
#include "tests/game/ui/RealGame.h"

namespace {

using render_test::Compare;
using render_test::Difference;
using uitest::RealGame;

// The frame as it stands, through SDL's software renderer and then through the engine's, with
// the pictures kept beside the test's other screens.
Difference DrawBoth(RealGame& g, const std::string& name) {
  auto sdl = engine::SdlRenderer::Offscreen(1280, 720, engine::SdlRenderer::Rasterizer::Sdl);
  engine::RenderSystem* rs = g.session().render();
  engine::IRenderer* own = rs->renderer();
  rs->SetRenderer(sdl.get());
  rs->DrawFrame(g.scene());
  engine::Image old;
  EXPECT_TRUE(sdl->ReadPixels(old));
  rs->SetRenderer(own);
  const engine::Image& now = g.Shot(name);
  old.SavePng((std::filesystem::path(::testing::TempDir()) / "screens" / (name + "_sdl.png")).string());
  return Compare(now, old);
}

TEST(FrameRaster, TheGamesScreensLookAsSdlDrewThem) {
  engine::LogCapture quiet;
  RealGame g;
  ASSERT_TRUE(g.started());
  g.Frames(2);
  g.Seconds(0.5f);
  Difference menu = DrawBoth(g, "raster_menu");
  EXPECT_LT(menu.mean, 2.0);
  EXPECT_LT(menu.strayed, 0.01);

  g.OpenFirstLevel();
  game::SpawnManager* spawn = game::SpawnManager::Instance();
  ASSERT_NE(spawn, nullptr);
  std::vector<game::Ragdoll2D*> dolls;
  for (int i = 0; i < 6; ++i) {
    engine::Vec3 at{-6.0f + 2.4f * i, 4, 0};
    engine::GameObject* o = g.session().content().templates().InstantiateAt(
        "dolls/ragdoll", &spawn->GetSpawnContainer()->transform(), at);
    ASSERT_NE(o, nullptr);
    o->transform().SetPosition(at);
    dolls.push_back(o->GetComponent<game::Ragdoll2D>());
  }
  g.Seconds(1.5f);
  for (game::Ragdoll2D* doll : dolls) {
    for (auto& h : doll->bodyParts) {
      if (game::DestructibleBodyPart* p = h.Get()) p->TakeImpactDemage(p->transform().position(), {0, 1, 0}, 15);
    }
  }
  g.Seconds(0.2f);
  Difference level = DrawBoth(g, "raster_level");
  EXPECT_LT(level.mean, 2.0);
  EXPECT_LT(level.strayed, 0.01);
}

}  // namespace
