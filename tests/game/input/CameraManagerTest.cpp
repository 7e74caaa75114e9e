/*
 * Drives the camera manager through injected mouse, touch, scroll and key input and reads the
 * result from the virtual camera's position and size, or from the noise gain and the log. The
 * fixture builds cameras, manager and level outline and runs one frame, so a test begins with the
 * scene's cameras already taken. Panning, zooming and following tests then call StartLevel, which
 * hands over the confiner before it turns the controls on. Input is queued first and takes effect
 * in the next frame, so expected distances are written as a rate times the frame time. Shakes and
 * screenshots wait for Init instead.
 */
#include "game/input/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ScreenCapture.h"
#include "game/input/PointerOverUI.h"
#include "game/level/Confiner.h"
#include "tests/game/input/InputSceneRig.h"

using engine::Vec2;
using engine::Vec3;
using game::CameraManager;

namespace {

// A minimal follow target: a scene component, so it has a transform and can be destroyed like
// other objects, that also offers the interface the camera follows.
class Followed : public engine::Component, public game::IMovable {
 public:
  void Move(Vec2) override {}
  engine::Transform* GetTransform() override { return &transform(); }
  // Answers true throughout, so the following tests also show that the view moves after a target
  // that asks for a pause.
  bool PauseFollow() override { return true; }
};

// A 4:3 screen of 800 x 600, a view of half height 5 centred at the origin, and a level box
// of 40 x 20 around it: the view is 13.33 x 10, so its centre may move 13.33 and 5 each way.
class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene& s = rig.scene;
    auto* camObject = s.CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>()->SetPixelSize({800, 600});
    auto* vObject = s.CreateObject("Virtual Camera");
    vObject->transform().SetPosition({0, 0, -10});
    vCam = vObject->AddComponent<engine::VirtualCamera>();
    noise = vObject->AddComponent<engine::CameraNoise>();
    camera = s.CreateObject("CameraManager")->AddComponent<CameraManager>();
    auto* level = s.CreateObject("Confiner");
    // The outline below reaches half a unit to each side, so this scale stretches it to x from -20
    // to 20 and y from -10 to 10.
    level->transform().SetLocalScale({40, 20, 1});
    auto* outline = level->AddComponent<engine::PolygonCollider2D>();
    outline->SetIsTrigger(true);
    outline->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    confiner = level->AddComponent<game::Confiner>();
    confiner->pCollider = outline;
    rig.Frame();
  }
  // The override is set through a free function and would outlive the fixture. Without this reset,
  // a test that forced an answer would decide presses in the tests after it.
  void TearDown() override { game::SetPointerOverUIForTests(std::nullopt); }

  // A test that skips this runs without a level box, which
  // FollowingWithoutALevelBoxLeavesTheViewAlone relies on.
  void StartLevel() {
    camera->SetConfiner(confiner);
    camera->EnableCameraControls();
  }
  Vec3 centre() const { return vCam->transform().position(); }
  // Keeps z at -10, the starting depth, so that later comparisons with (0, 0, -10) fail on x or y
  // and not on depth.
  void SetCentre(Vec2 c) { vCam->transform().SetPosition({c.x, c.y, -10}); }
  // Mouse pressed at `from` in one frame, moved to `to` in the next.
  void MouseDrag(Vec2 from, Vec2 to, float frame = 1.0f / 60.0f) {
    // Two frames are needed: the first makes the press and its starting point known, the second
    // gives the move. The button stays down afterwards, so a caller that wants a second drag has
    // to release it first.
    rig.input->InjectMouseMove(from);
    rig.input->InjectMouseButton(0, true);
    rig.Frame(frame);
    rig.input->InjectMouseMove(to);
    rig.Frame(frame);
  }
  void Scroll(float y) {
    rig.input->InjectScroll(0, y);
    rig.Frame();
  }

  // Holds the scene in which SetUp creates the objects the pointers below refer to; they are plain
  // pointers and own nothing.
  gametest::InputSceneRig rig;
  engine::VirtualCamera* vCam = nullptr;
  engine::CameraNoise* noise = nullptr;
  CameraManager* camera = nullptr;
  game::Confiner* confiner = nullptr;
};

TEST_F(CameraManagerTest, TakesTheScenesCamerasAndTheirStartingPose) {
  EXPECT_EQ(camera->GetCam(), rig.scene.Find("Main Camera")->GetComponent<engine::Camera>());
  EXPECT_EQ(camera->GetVCam(), vCam);
  EXPECT_EQ(camera->cmNoise.Get(), noise);
  EXPECT_EQ(camera->initialCameraPosition, Vec3(0, 0, -10));
  EXPECT_FLOAT_EQ(camera->initialOrthoSize, 5);
  // Moves both position and size away from the start, so that ResetCamera has to restore the two
  // of them from the values noted during SetUp.
  SetCentre({3, 2});
  vCam->orthographicSize = 7;
  camera->ResetCamera();
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
  EXPECT_FLOAT_EQ(vCam->orthographicSize, 5);
}

TEST_F(CameraManagerTest, APrimaryDragPansByTheFrameTimeScaledPixels) {
  StartLevel();
  MouseDrag({400, 300}, {300, 280});
  // The world follows the finger: dragging left and down moves the view right and up.
  EXPECT_NEAR(centre().x, 100 * 0.35f / 60, 1e-4);
  // The rate is 0.35 units per pixel and second: 100 px in a frame of 1/60 s gives 0.583 units,
  // and 20 px gives 0.117.
  EXPECT_NEAR(centre().y, 20 * 0.35f / 60, 1e-4);
  EXPECT_FLOAT_EQ(centre().z, -10);
  rig.input->InjectMouseButton(0, false);
  rig.Frame(1.0f / 30);
  SetCentre({0, 0});
  MouseDrag({400, 300}, {300, 300}, 1.0f / 30);
  EXPECT_NEAR(centre().x, 100 * 0.35f / 30, 1e-4) << "a slower frame pans further";
}

TEST_F(CameraManagerTest, PanningStaysInsideTheLevelAndOnlyWhileAllowed) {
  StartLevel();
  // One drag covers 399 x 299 px, about 2.33 x 1.74 units, so twenty would carry the view some 46
  // units to the right if nothing stopped it at 13.33.
  for (int i = 0; i < 20; ++i) {
    MouseDrag({400, 300}, {1, 1});
    rig.input->InjectMouseButton(0, false);
    rig.Frame();
  }
  // The right edge is at 20 and half the view is 40 / 6 = 6.67 wide, which leaves 13.33.
  // Vertically it is 10 - 5 = 5.
  EXPECT_NEAR(centre().x, 20 - 40.0f / 6, 1e-4);
  EXPECT_NEAR(centre().y, 5, 1e-4);

  SetCentre({0, 0});
  camera->EndCameraPan();
  MouseDrag({400, 300}, {300, 300});
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
  rig.input->InjectMouseButton(0, false);
  // Panning is switched on again before the controls go off, so the view standing still below
  // can't be put down to panning being disallowed.
  camera->TogglePanCamera();
  EXPECT_TRUE(camera->IsPanningCamera());
  camera->DisableCameraControls();
  MouseDrag({400, 300}, {300, 300});
  EXPECT_EQ(centre(), Vec3(0, 0, -10)) << "no pointer events reach a camera out of control";
}

TEST_F(CameraManagerTest, ScrollZoomsByFrameTimeWithinItsLimits) {
  StartLevel();
  float step = 50.0f / 60;
  Scroll(1);
  EXPECT_NEAR(vCam->orthographicSize, 5 + step, 1e-4) << "a positive scroll widens the view";
  // Eleven scrolls of 0.833 would reach 14.17, so the size has to stop at 10. On the way back,
  // thirteen would end below zero and stop at 3.
  for (int i = 0; i < 10; ++i) Scroll(1);
  EXPECT_FLOAT_EQ(vCam->orthographicSize, 10);
  Scroll(-1);
  EXPECT_NEAR(vCam->orthographicSize, 10 - step, 1e-4);
  for (int i = 0; i < 12; ++i) Scroll(-1);
  EXPECT_FLOAT_EQ(vCam->orthographicSize, 3);
  camera->EndCameraZoom();
  Scroll(1);
  EXPECT_FLOAT_EQ(vCam->orthographicSize, 3);
}

TEST_F(CameraManagerTest, PinchZoomsOneStepPerDragBeyondThePixelThreshold) {
  StartLevel();
  camera->EndCameraPan();  // pinching works without panning
  rig.input->InjectTouchDown(1, {300, 300});
  rig.input->InjectTouchDown(2, {500, 300});
  rig.Frame();
  float step = 50.0f / 60;
  // Apart by 2 px per event closes in; by 1 px never zooms.
  rig.input->InjectTouchMove(2, {502, 300});
  rig.Frame();
  EXPECT_NEAR(vCam->orthographicSize, 5 - step, 1e-4);
  // Exactly the threshold is not enough (fed straight in: a finger's position goes through
  // normalised coordinates on the way and comes back a hair off).
  camera->Input_OnSecondaryControlDrag({503, 300});
  camera->Input_OnSecondaryControlDrag({504, 300});
  EXPECT_NEAR(vCam->orthographicSize, 5 - step, 1e-4);
  rig.input->InjectTouchMove(2, {504.5f, 300});
  rig.Frame();
  EXPECT_NEAR(vCam->orthographicSize, 5 - step, 1e-4);
  // Six steps of 0.833 from 4.17 would pass below zero, so this also reaches the lower limit of 3.
  for (int i = 0; i < 6; ++i) {
    rig.input->InjectTouchMove(1, {298.0f - 2 * i, 300});  // 2 px further apart each time
    rig.Frame();
  }
  EXPECT_FLOAT_EQ(vCam->orthographicSize, 3);
  // Closing the fingers widens the view again.
  rig.input->InjectTouchMove(1, {320, 300});
  rig.Frame();
  EXPECT_NEAR(vCam->orthographicSize, 3 + step, 1e-4);
}

TEST_F(CameraManagerTest, APressOverTheInterfaceIsIgnored) {
  StartLevel();
  game::SetPointerOverUIForTests(true);
  // This frame runs with the override on, so that "over the interface" is the answer on hand when
  // the press arrives, although the override is off again by then.
  rig.Frame();
  game::SetPointerOverUIForTests(false);
  // The press is read against the last frame's answer.
  rig.input->InjectMouseMove({400, 300});
  rig.input->InjectMouseButton(0, true);
  rig.Frame();
  EXPECT_FALSE(camera->primaryInputDown);
  rig.input->InjectMouseMove({300, 300});
  rig.Frame();
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
}

TEST_F(CameraManagerTest, AZoomNextToAnEdgeComesBackInsideInTheSameCall) {
  StartLevel();
  // Inside the box for size 5, whose limits are 13.33 and 5. The scroll widens the size to 5.83,
  // which shrinks them to about 12.22 and 4.17, so the centre is suddenly outside on both axes.
  SetCentre({13, 4.9f});
  Scroll(1);
  const game::BoxBounds& box = camera->cameraMoveBoundBox;
  EXPECT_LE(centre().x, box.maxX + 1e-4f);
  EXPECT_LE(centre().y, box.maxY + 1e-4f);
  EXPECT_LT(box.maxY, 4.9f) << "the wider view had to move down";
}

TEST_F(CameraManagerTest, AViewLargerThanTheLevelStaysOnItsMiddle) {
  auto* narrow = rig.scene.CreateObject("Narrow");
  narrow->transform().SetPosition({4, 1, 0});
  auto* outline = narrow->AddComponent<engine::PolygonCollider2D>();
  // The level runs from x = 1 to 7, narrower than the 13.33 of the view. The limits would cross,
  // 7.67 on the left against 0.33 on the right, so the middle at 4 is taken and the drag can't
  // shift it.
  outline->SetPoints({{-3, -20}, {3, -20}, {3, 20}, {-3, 20}});
  auto* c = narrow->AddComponent<game::Confiner>();
  c->pCollider = outline;
  camera->SetConfiner(c);
  camera->EnableCameraControls();
  MouseDrag({400, 300}, {100, 300});
  EXPECT_FLOAT_EQ(centre().x, 4);
}

TEST_F(CameraManagerTest, FollowingKeepsATargetInsideTheDeadZone) {
  StartLevel();
  auto* thing = rig.scene.CreateObject("Thing")->AddComponent<Followed>();
  camera->SetFollowTarget(static_cast<game::IMovable*>(thing));
  // Half the view's width, 6.67. The dead zone reaches 0.4 of it to each side, so a target at 0.5
  // pulls the centre along by the remaining 0.1, about 0.67 units.
  float hw = (10 * 4.0f / 3) / 2;
  thing->transform().SetPosition({0.3f * hw, 0, 0});
  rig.Frame();
  EXPECT_FLOAT_EQ(centre().x, 0) << "inside the dead zone, even while the target pauses following";
  thing->transform().SetPosition({0.5f * hw, 0, 0});
  rig.Frame();
  EXPECT_NEAR(centre().x, 0.1f * hw, 1e-4);
  // Far away: the view goes as far as the level lets it.
  thing->transform().SetPosition({100, 100, 0});
  rig.Frames(3);
  EXPECT_NEAR(centre().x, 20 - 40.0f / 6, 1e-4);
  EXPECT_NEAR(centre().y, 5, 1e-4);

  // Once the target is destroyed its handle has to read as empty, and the view stays where it was
  // instead of springing back.
  engine::Destroy(&thing->gameObject());
  rig.Frames(2);
  EXPECT_FALSE(camera->followMovableTarget);
  EXPECT_NEAR(centre().x, 20 - 40.0f / 6, 1e-4);
}

// A press held in the world (a drag) holds the view: following the dragged thing would move
// the pointer's world point with it. The view catches up on release.
TEST_F(CameraManagerTest, FollowingWaitsWhileThePointerIsHeldDown) {
  StartLevel();
  auto* thing = rig.scene.CreateObject("Thing")->AddComponent<Followed>();
  camera->SetFollowTarget(static_cast<game::IMovable*>(thing));
  rig.input->InjectMouseMove({400, 300});
  rig.input->InjectMouseButton(0, true);
  rig.Frame();
  thing->transform().SetPosition({0, 4, 0});
  rig.Frames(3);
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
  rig.input->InjectMouseButton(0, false);
  rig.Frames(2);
  // Vertically the dead zone is 0.2 of the half height 5, so a target at y = 4 is left 1 unit
  // above the centre, which ends at 3.
  EXPECT_NEAR(centre().y, 4 - 0.2f * 5, 1e-4);
}

TEST_F(CameraManagerTest, FollowingWithoutALevelBoxLeavesTheViewAlone) {
  auto* thing = rig.scene.CreateObject("Thing")->AddComponent<Followed>();
  // Well outside the dead zone on both axes, so the view would have to move if following worked
  // without a box.
  thing->transform().SetPosition({5, 3, 0});
  camera->SetFollowTarget(static_cast<game::IMovable*>(thing));
  rig.Frames(3);
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
  thing->transform().SetPosition({0, 0, 0});
  rig.Frames(1);
  EXPECT_EQ(centre(), Vec3(0, 0, -10));
}

TEST_F(CameraManagerTest, AShakeFadesToZeroAndAnotherStartsOver) {
  camera->ShakeCamera(5, 0.3f);
  rig.Frames(3);
  EXPECT_EQ(noise->amplitudeGain, 0) << "nothing shakes before Init";
  // The request is kept at its full length while nothing counts it down. That is why the loop
  // after Init sees a whole shake without a second ShakeCamera call.
  EXPECT_FLOAT_EQ(camera->shakeTimer, 0.3f);

  camera->Init();
  std::vector<float> gains;
  for (int i = 0; i < 22; ++i) {
    rig.Frame();
    gains.push_back(noise->amplitudeGain);
  }
  // 0.3 s is 18 frames of 1/60 s and the gain falls in a straight line: 4.72 after the first
  // frame, then 0.278 less per frame.
  EXPECT_NEAR(gains[0], 5 * (1 - 1.0f / 18), 1e-3);
  for (int i = 1; i < 17; ++i) EXPECT_NEAR(gains[i - 1] - gains[i], 5.0f / 18, 1e-3) << i;
  EXPECT_NEAR(gains[17], 0, 1e-4) << "0.3 s have passed";
  // Index 18 is left out and 17 has a tolerance, because repeated float subtraction need not land
  // on zero exactly at the eighteenth frame.
  for (int i = 19; i < 22; ++i) EXPECT_EQ(gains[i], 0);

  camera->ShakeCamera(5, 0.3f);
  rig.Frames(9);
  // Halfway through, at a gain of about 2.5, the new call replaces strength and time together: one
  // frame later the gain is 2 * 17 / 18 = 1.89, with nothing left of the old shake.
  camera->ShakeCamera(2, 0.3f);
  rig.Frame();
  EXPECT_NEAR(noise->amplitudeGain, 2 * (1 - 1.0f / 18), 1e-3);
}

TEST_F(CameraManagerTest, AShakeWithoutDurationStopsTheOneUnderWay) {
  camera->Init();
  camera->ShakeCamera(5, 0.3f);
  rig.Frames(5);
  ASSERT_GT(noise->amplitudeGain, 1);
  camera->ShakeCamera(5, 0);
  rig.Frames(3);
  EXPECT_EQ(noise->amplitudeGain, 0);
}

TEST_F(CameraManagerTest, TheZKeyNamesAScreenshotByTheLocalTime) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 31;
  when.tm_hour = 13;
  when.tm_min = 5;
  when.tm_sec = 9;
  // Lets mktime work out daylight saving itself. As it reads the fields as local time, the
  // expected name holds in whatever zone the test runs.
  when.tm_isdst = -1;
  EXPECT_EQ(engine::ScreenCapture::FileName("", std::mktime(&when)), "_screenshot_2024-01-31-13-05-09.png");

  engine::LogCapture log;
  camera->enableScreenshot = true;
  camera->screenShotPrefix = "arena";
  rig.input->InjectKey(SDL_SCANCODE_Z, true);
  rig.Frame();
  auto captured = [&] {
    int n = 0;
    std::regex line(".*Screenshot captured: arena_screenshot_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.png$");
    for (auto& l : log.lines()) n += std::regex_match(l.text, line) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(captured(), 0) << "not before Init";
  // The key is let go before Init, so the press that follows counts as a new one. It is then held
  // for three frames and must still give a single capture.
  rig.input->InjectKey(SDL_SCANCODE_Z, false);
  camera->Init();
  rig.input->InjectKey(SDL_SCANCODE_Z, true);
  rig.Frames(3);
  EXPECT_EQ(captured(), 1) << "once per press";
}

}  // namespace
