/*
 * Checks a torch that varies the intensity of its light and a background layer that moves by a
 * fraction of the camera's movement. Each test builds a small scene in code, without content
 * files, and steps its own loop. The torch test collects the times at which the light changed, and
 * the parallax test compares positions after each camera move.
 */
#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/VirtualCamera.h"
#include "game/input/CameraManager.h"
#include "game/level/DungeonTorch.h"
#include "game/level/Parallax.h"

using namespace game;

namespace {

TEST(DungeonTorchTest, FlickersAtOnceThenEverySpeedSecondsWithinItsRange) {
  engine::Scene scene;
  engine::GameLoop loop(scene);
  engine::GameObject* o = scene.CreateObject("Torch");
  auto* light = o->AddComponent<engine::Light2D>();
  light->intensity = 2;
  auto* torch = o->AddComponent<DungeonTorch>();
  torch->spotLight = light;
  torch->flickerSpeed = 0.5f;
  // A fixed seed makes the random flicker the same on each run.
  engine::Random::Global().Seed(7);

  std::vector<float> changedAt;
  float last = light->intensity;
  for (int frame = 0; frame < 100; ++frame) {
    // Steps of 0.05 seconds make 100 frames last 5 seconds, with ten frames to a flicker.
    loop.RunFrames(1, 0.05f);
    if (light->intensity != last) {
      changedAt.push_back(scene.time.time);
      last = light->intensity;
    }
    // Random 5..10 times noise 0..1 on top of the authored 2.
    EXPECT_GE(light->intensity, 2.0f);
    // The upper limit is the authored 2 plus the largest random value of 10 times the largest
    // noise of 1.
    EXPECT_LE(light->intensity, 12.0f);
  }
  // The base stays at the authored value, so flickers do not add up over time.
  EXPECT_EQ(torch->baseIntensity, 2);
  // Every half second for 5 seconds, starting with the first frame.
  ASSERT_GE(changedAt.size(), 9u);
  EXPECT_NEAR(changedAt[0], 0.05f, 1e-4);
  // A change shows only at the end of a frame, so a gap may be off by one step of 0.05.
  for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 0.5f, 0.051f);
}

TEST(ParallaxTest, MovesItsLayerByItsFactorsOfTheCameraMovement) {
  engine::Scene scene;
  engine::GameLoop loop(scene);
  scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject* vcam = scene.CreateObject("Virtual Camera");
  vcam->AddComponent<engine::VirtualCamera>();
  scene.CreateObject("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject* far = scene.CreateObject("Far");
  far->transform().SetPosition({1, 2, 0});
  auto* p = far->AddComponent<Parallax>();
  p->parallaxSpeedX = 0.1f;
  p->parallaxSpeedY = 0.5f;
  // One frame runs with the camera still at its start, before the moves that are measured.
  loop.RunFrames(1);
  struct Step {
    engine::Vec3 camera;
    engine::Vec3 layer;
  };
  // The layer starts at (1, 2). Moving the camera 10 to the right adds 10 * 0.1 to x, giving 2;
  // moving it 4 up adds 4 * 0.5 to y, giving 4; moving it 20 back takes 2 from x, giving 0.
  const Step path[] = {{{10, 0, -10}, {2, 2, 0}}, {{10, 4, -10}, {2, 4, 0}}, {{-10, 4, -10}, {0, 4, 0}}};
  for (const Step& s : path) {
    vcam->transform().SetPosition(s.camera);
    loop.RunFrames(1);
    engine::Vec3 at = far->transform().position();
    EXPECT_NEAR(at.x, s.layer.x, 1e-4);
    EXPECT_NEAR(at.y, s.layer.y, 1e-4);
  }
}

}  // namespace
