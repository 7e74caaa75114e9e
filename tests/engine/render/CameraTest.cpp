/*
 * Checks how the camera maps between world and screen points, how window points map to pixels, and
 * how virtual cameras steer the scene's camera. Most tests build a scene whose render system draws
 * to a null renderer, so no window is needed. They set sizes and positions directly, or run game
 * loop frames so that virtual cameras take effect, and then read the camera back.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace {

using engine::Vec3;

struct CameraFixture {
  engine::Scene scene;
  engine::NullRenderer null;
  engine::Camera* cam;
  CameraFixture() {
    scene.AddSystem(std::make_unique<engine::RenderSystem>(&null));
    engine::GameObject* o = scene.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    cam = o->AddComponent<engine::Camera>();
  }
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraTest, ScreenToWorldAndBackAtSeveralPositionsSizesAndScreens) {
  struct Case {
    Vec3 camPos;
    float size;
    engine::ScreenSize screen;
  };
  const Case cases[] = {
      {{0, 0, -10}, 5, {1280, 720}},
      {{12.5f, -3, -10}, 3, {1280, 720}},
      {{-4, 7, -10}, 10, {2560, 1440}},  // the same window on a high-DPI screen
      {{1, 1, -10}, 4, {720, 1280}},     // portrait
  };
  for (const Case& c : cases) {
    CameraFixture f;
    f.null.SetOutputSize(c.screen);
    f.cam->transform().SetPosition(c.camPos);
    f.cam->orthographicSize = c.size;
    float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    // The orthographic size is half the view's height, so half the width is size times aspect: 5 *
    // 1280 / 720 is about 8.89 units.
    float halfW = c.size * w / h;
    EXPECT_FLOAT_EQ(f.cam->aspect(), w / h);
    // The centre of the screen is the camera; the bottom-left pixel corner is the view's corner, y up.
    ExpectNear(f.cam->ScreenToWorldPoint({w / 2, h / 2, 0}), {c.camPos.x, c.camPos.y, c.camPos.z});
    // The z of a screen point is its distance in front of the camera: from z -10, a depth of 10
    // lands on the plane z 0.
    ExpectNear(f.cam->ScreenToWorldPoint({0, 0, 10}), {c.camPos.x - halfW, c.camPos.y - c.size, 0});
    ExpectNear(f.cam->ScreenToWorldPoint({w, h, 10}), {c.camPos.x + halfW, c.camPos.y + c.size, 0});
    for (Vec3 s : {Vec3{10, 20, 10}, Vec3{w - 1, 3, 10}, Vec3{w * 0.3f, h * 0.9f, 10}}) {
      // The tolerance is wider because this compares pixels: at size 5 and height 720 one unit is
      // 72 pixels, which magnifies rounding.
      ExpectNear(f.cam->WorldToScreenPoint(f.cam->ScreenToWorldPoint(s)), s, 1e-2f);
    }
  }
}

TEST(CameraTest, WindowPointsBecomeDrawablePixelsWithYUp) {
  struct Case {
    engine::ScreenMetrics m;
    float wx, wy;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {{{1280, 720}, {1280, 720}}, 0, 0, {0, 720}},
      {{{1280, 720}, {1280, 720}}, 100, 700, {100, 20}},
      {{{1280, 720}, {2560, 1440}}, 100, 700, {200, 40}},  // twice as many pixels as points
      {{{1280, 720}, {2560, 1440}}, 640, 360, {1280, 720}},
  };
  for (const Case& c : cases) {
    // Window y runs down and screen y runs up. In the third case y 700 of 720 is 20 points above
    // the bottom, which is 40 pixels at two pixels a point.
    engine::Vec2 s = c.m.WindowToScreen(c.wx, c.wy);
    EXPECT_FLOAT_EQ(s.x, c.expected.x);
    EXPECT_FLOAT_EQ(s.y, c.expected.y);
    engine::Vec2 back = c.m.ScreenToWindow(s);
    EXPECT_FLOAT_EQ(back.x, c.wx);
    EXPECT_FLOAT_EQ(back.y, c.wy);
  }
}

TEST(CameraTest, WithoutARendererTheCameraUsesItsOwnSize) {
  engine::Scene scene;
  auto* cam = scene.CreateObject("cam")->AddComponent<engine::Camera>();
  cam->SetPixelSize({800, 400});
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  // Camera::main must find this camera although the test gives it no tag.
  EXPECT_EQ(engine::Camera::main(scene), cam);
}

TEST(CameraTest, SceneCameraFollowsTheLiveVirtualCamera) {
  CameraFixture f;
  engine::GameLoop loop(f.scene);
  auto* low = f.scene.CreateObject("low")->AddComponent<engine::VirtualCamera>();
  // The other virtual camera keeps its default priority, which the checks below expect to win over
  // 1.
  low->priority = 1;
  engine::GameObject* vo = f.scene.CreateObject("vcam");
  auto* v = vo->AddComponent<engine::VirtualCamera>();
  vo->transform().SetPosition({3, 4, -10});
  v->orthographicSize = 7;
  loop.RunFrames(1);
  ExpectNear(f.cam->transform().position(), {3, 4, -10});
  EXPECT_FLOAT_EQ(f.cam->orthographicSize, 7);

  engine::GameObject* target = f.scene.CreateObject("target");
  target->transform().SetPosition({-2, 1, 0});
  v->follow = target;
  loop.RunFrames(1);
  // Following takes x and y from the target but keeps the virtual camera's own z of -10.
  ExpectNear(f.cam->transform().position(), {-2, 1, -10});
  v->follow = nullptr;

  v->SetEnabled(false);
  low->transform().SetPosition({9, 9, -10});
  // With the leading camera disabled, the lower one must take over within a single frame.
  loop.RunFrames(1);
  ExpectNear(f.cam->transform().position(), {9, 9, -10});
}

TEST(CameraTest, NoiseShakesInProportionToItsGainAndStopsAtZero) {
  CameraFixture f;
  engine::GameLoop loop(f.scene);
  engine::GameObject* vo = f.scene.CreateObject("vcam");
  vo->AddComponent<engine::VirtualCamera>();
  auto* noise = vo->AddComponent<engine::CameraNoise>();
  // Returns the largest distance from the origin over 60 frames. The virtual camera stays at the
  // origin, so the whole offset is shake.
  auto maxOffset = [&] {
    float m = 0;
    for (int i = 0; i < 60; ++i) {
      loop.RunFrames(1);
      m = std::max(m, Vec3(f.cam->transform().position()).Length());
    }
    return m;
  };
  EXPECT_EQ(maxOffset(), 0);
  noise->amplitudeGain = 1;
  float weak = maxOffset();
  noise->amplitudeGain = 5;
  float strong = maxOffset();
  EXPECT_GT(weak, 0.005f);
  // Each run samples a different stretch of noise, so a gain five times as high is asked for just
  // over three times the peak.
  EXPECT_GT(strong, weak * 3);
  EXPECT_LT(strong, 1.5f);  // a shake, not a jump across the level
  noise->amplitudeGain = 0;
  loop.RunFrames(1);
  ExpectNear(f.cam->transform().position(), {0, 0, 0});
}

}  // namespace
