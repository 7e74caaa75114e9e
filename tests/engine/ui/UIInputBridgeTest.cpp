/*
 * Injects raw mouse, touch and gamepad input and checks that it reaches canvas buttons as clicks
 * and focus moves. BridgeScene puts the input, interface and bridge systems into one scene. A test
 * injects events, runs frames so that they are passed on, and then reads the click counters or the
 * focus.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIInputBridge.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// The devices come first, then the interface, then the bridge between them.
struct BridgeScene {
  Scene scene;
  GameLoop loop{scene};
  InputSystem* input = scene.AddSystem(std::make_unique<InputSystem>());
  UISystem* ui = scene.AddSystem(std::make_unique<UISystem>(scene));
  UIInputBridge* bridge = scene.AddSystem(std::make_unique<UIInputBridge>());
  GameObject* canvasObject = scene.CreateObject("Canvas");
  int upperClicks = 0, lowerClicks = 0;

  BridgeScene() {
    loop.SetRenderingEnabled(false);
    input->SetScreenSize(1920, 1080, 1920, 1080);
    canvasObject->AddComponent<Canvas>();
    // Offsets count from the canvas centre (960, 540), so Upper is centred at (960, 640) and Lower
    // at (960, 440), the points the tests press.
    Add("Upper", {0, 100}, upperClicks);
    Add("Lower", {0, -100}, lowerClicks);
  }
  // The listener keeps a reference to counter, so it must be something that lives as long as the
  // button can be clicked.
  void Add(const char* name, Vec2 at, int& counter) {
    GameObject* o = scene.CreateObject(name, &canvasObject->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = {300, 80};
    o->AddComponent<Image>();
    o->AddComponent<Button>()->onClick.AddListener([&counter] { ++counter; });
  }
};

TEST(UIInputBridge, MouseAndFingersClickTheButtonsUnderThem) {
  BridgeScene s;
  s.input->InjectMouseMove({960, 640});
  s.input->InjectMouseButton(0, true);
  s.loop.RunFrames(1);
  s.input->InjectMouseButton(0, false);
  s.loop.RunFrames(1);
  EXPECT_EQ(s.upperClicks, 1);

  s.input->InjectTouchDown(3, {960, 440});
  s.loop.RunFrames(1);
  s.input->InjectTouchUp(3, {960, 440});
  s.loop.RunFrames(1);
  EXPECT_EQ(s.lowerClicks, 1);
  EXPECT_FALSE(s.ui->IsPointerOverUI(3)) << "the finger is gone";
}

TEST(UIInputBridge, AClickInsideOneFrameStillClicks) {
  BridgeScene s;
  s.loop.RunFrames(1);
  s.input->InjectMouseMove({960, 640});
  s.input->InjectMouseButton(0, true);
  // Press and release both arrive before the frame runs. Comparing the button's state from one
  // frame to the next would show no change and lose the click.
  s.input->InjectMouseButton(0, false);
  s.input->InjectTouchDown(2, {960, 440});
  s.input->InjectTouchUp(2, {960, 440});
  s.loop.RunFrames(1);
  EXPECT_EQ(s.upperClicks, 1);
  EXPECT_EQ(s.lowerClicks, 1);
}

TEST(UIInputBridge, TheDpadMovesTheFocusWithRepeatAndAPressesIt) {
  BridgeScene s;
  s.input->InjectGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  s.loop.RunFrames(1);
  EXPECT_EQ(s.ui->focused()->gameObject().name(), "Upper") << "the first push focuses";
  s.loop.RunFrames(12);  // 0.2 s held: not yet repeating
  EXPECT_EQ(s.ui->focused()->gameObject().name(), "Upper");
  s.loop.RunFrames(18);  // 0.5 s held
  EXPECT_EQ(s.ui->focused()->gameObject().name(), "Lower");
  s.input->InjectGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  s.input->InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  // Three frames with the button down still have to give a single click.
  s.loop.RunFrames(3);
  s.input->InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, false);
  s.loop.RunFrames(1);
  EXPECT_EQ(s.lowerClicks, 1) << "once per press, however long it is held";
  EXPECT_EQ(s.upperClicks, 0);
}

}  // namespace
