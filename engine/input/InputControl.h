// The controls a binding path can name, and the parsing of paths such as
// "<Keyboard>/upArrow", "<Touchscreen>/touch1/position" or "<Gamepad>/leftStick".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class InputDevice { Keyboard, Mouse, Touchscreen, Gamepad };

// What reading a control gives: a button (0 to 1) or a 2D vector.
enum class ControlKind { Button, Vector2 };

struct InputControl {
  enum class Part {
    Key,            // index: the scancode
    MouseButton,    // index: 0 left, 1 right, 2 middle
    MousePosition,
    MouseDelta,
    MouseScroll,
    TouchPosition,  // index: the touch slot
    TouchPress,
    Stick,          // index: 0 left, 1 right
    Trigger,        // index: 0 left, 1 right
    GamepadButton,  // index: an SDL_GameControllerButton
    Dpad,           // the four directions as a vector
  };
  InputDevice device = InputDevice::Keyboard;
  Part part = Part::Key;
  int index = 0;
  ControlKind kind = ControlKind::Button;
};

// A control's value: a button's level in x, or a vector.
struct ControlValue {
  Vec2 v;
  ControlKind kind = ControlKind::Button;
  float magnitude() const { return kind == ControlKind::Button ? std::fabs(v.x) : v.Length(); }
  bool operator==(const ControlValue& o) const { return v == o.v && kind == o.kind; }
};

// False with the reason ("no control 'upArow' on <Keyboard>") for anything this engine does
// not support.
bool ParseControlPath(std::string_view path, InputControl& out, std::string* error);

const char* DeviceName(InputDevice device);

}  // namespace engine
