/*
 * Tests the InputSystem below the actions: events come from SDL or from injection, ProcessEvents
 * applies them, and the state is read straight from the system. Several tests call ProcessEvents
 * more than once, because each call ends the edges and the scroll of the one before. The parsing
 * of control paths and key names is checked without any events.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include "engine/input/InputControl.h"
#include "engine/input/Keys.h"

namespace engine {
namespace {

// A device id of 0 stands for an ordinary mouse here; passing SDL_TOUCH_MOUSEID makes the motion
// one that SDL derived from a finger.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, measured from the top left as SDL reports them,
// not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Window points top-down against drawable pixels bottom-up, on a screen of double density.
TEST(InputDevicesTest, PositionsArePixelsFromTheBottomLeft) {
  InputSystem input;
  input.SetScreenSize(640, 360, 1280, 720);
  input.HandleEvent(MouseMotion(10, 20));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f));
  input.ProcessEvents();
  // Window point (10, 20) doubles to (20, 40), and y turns over: 720 - 40 = 680.
  EXPECT_EQ(input.mousePosition(), (Vec2{20, 680}));
  EXPECT_TRUE(input.touchDown(0));
  // 0.25 * 1280 = 320, and (1 - 0.75) * 720 = 180.
  EXPECT_EQ(input.touchPosition(0), (Vec2{320, 180}));

  // Injection goes the other way and lands on the same pixels.
  input.InjectMouseMove({400, 300});
  input.InjectTouchMove(3, {640, 100});
  input.ProcessEvents();
  EXPECT_EQ(input.mousePosition(), (Vec2{400, 300}));
  // Touches travel as fractions, and 100 / 720 has no exact float, hence the tolerance.
  EXPECT_NEAR(input.touchPosition(0).x, 640, 1e-3f);
  EXPECT_NEAR(input.touchPosition(0).y, 100, 1e-3f);
}

// One finger is one pointer: SDL's stand-ins for the other kind are ignored.
TEST(InputDevicesTest, SyntheticMouseAndTouchEventsAreIgnored) {
  InputSystem input;
  input.SetScreenSize(100, 100, 100, 100);
  input.HandleEvent(MouseMotion(5, 5, SDL_TOUCH_MOUSEID));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.which = SDL_TOUCH_MOUSEID;
  click.button.button = SDL_BUTTON_LEFT;
  input.HandleEvent(click);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  input.ProcessEvents();
  // Had the motion counted, the mouse would be at (5, 95) instead of the origin.
  EXPECT_EQ(input.mousePosition(), (Vec2{}));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputDevicesTest, FingersKeepTheirSlots) {
  InputSystem input;
  input.SetScreenSize(100, 100, 100, 100);
  // Finger 100 takes slot 0 and finger 200 slot 1. After 100 lifts, 200 must stay in slot 1
  // instead of moving down, or an action bound to one finger would jump to another.
  input.InjectTouchDown(100, {1, 1});
  input.InjectTouchDown(200, {2, 2});
  input.InjectTouchUp(100, {1, 1});
  input.InjectTouchDown(300, {3, 3});  // takes the free first slot
  input.InjectTouchMove(999, {9, 9});  // a finger never seen down
  input.ProcessEvents();
  // Fingers 300 and 200 are down; the move of 999 opens no slot.
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_NEAR(input.touchPosition(0).x, 3, 1e-4f);
  EXPECT_NEAR(input.touchPosition(1).x, 2, 1e-4f);
}

TEST(InputDevicesTest, KeysReadDirectlyWithPerFrameEdges) {
  InputSystem input;
  SDL_Event repeat{};
  input.InjectKey(SDL_SCANCODE_W, true);
  input.ProcessEvents();
  EXPECT_TRUE(input.GetKey(SDL_SCANCODE_W));
  EXPECT_TRUE(input.GetKeyDown(SDL_SCANCODE_W));
  repeat.type = SDL_KEYDOWN;
  // SDL marks the key-downs it sends for a held key with this flag.
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_W;
  input.HandleEvent(repeat);
  input.ProcessEvents();
  EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_W)) << "held keys repeat without pressing again";
  input.InjectKey(SDL_SCANCODE_W, false);
  input.ProcessEvents();
  EXPECT_FALSE(input.GetKey(SDL_SCANCODE_W));
  EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_W));
}

TEST(InputDevicesTest, StickDeadZoneAndScrollDelta) {
  InputSystem input;
  input.InjectStick({0.1f, 0});
  input.ProcessEvents();
  // A push this small lies in the dead zone and reads as exactly zero.
  EXPECT_EQ(input.leftStick(), (Vec2{}));
  input.InjectStick({0, -1});
  input.InjectScroll(0, -1);
  input.ProcessEvents();
  EXPECT_NEAR(input.leftStick().y, -1, 1e-4f);
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0, -1}));
  // With no new events the scroll falls back to zero, as it is a change per frame and not a state.
  input.ProcessEvents();
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{}));
}

TEST(InputDevicesTest, ControlPathsAndKeyNames) {
  InputControl c;
  ASSERT_TRUE(ParseControlPath("<Touchscreen>/touch1/position", c, nullptr));
  EXPECT_EQ(c.part, InputControl::Part::TouchPosition);
  // The number in "touch1" is the slot, counted from 0, so this is the second finger.
  EXPECT_EQ(c.index, 1);
  EXPECT_EQ(c.kind, ControlKind::Vector2);
  ASSERT_TRUE(ParseControlPath("<keyboard>/UPARROW", c, nullptr)) << "paths ignore case";
  EXPECT_EQ(c.index, SDL_SCANCODE_UP);
  ASSERT_TRUE(ParseControlPath("<Gamepad>/buttonSouth", c, nullptr));
  EXPECT_EQ(c.kind, ControlKind::Button);
  std::string error;
  // Missing brackets, no control, an empty control, a touch without its number, a control and a
  // device that are not supported, and a composite's name, which is no control path.
  for (const char* bad : {"Keyboard/w", "<Keyboard>", "<Keyboard>/", "<Touchscreen>/touch/press", "<Mouse>/forwardButton",
                          "<XRController>/trigger", "2DVector"}) {
    EXPECT_FALSE(ParseControlPath(bad, c, &error)) << bad;
  }
  // Digits are found both as "digit1" and as the bare figure.
  EXPECT_EQ(KeyFromName("digit1"), SDL_SCANCODE_1);
  EXPECT_EQ(KeyFromName("0"), SDL_SCANCODE_0);
  EXPECT_EQ(KeyName(SDL_SCANCODE_SPACE), "space");
  EXPECT_FALSE(KeyFromName("hyperspace"));
}

}  // namespace
}  // namespace engine
