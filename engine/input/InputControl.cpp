/*
 * Turns a path such as "<Mouse>/leftButton" into a device, part, index and value kind.
 * ParseControlPath splits off the device and passes the rest to that device's parser, which
 * matches it against fixed names without regard to case. The device parsers fill a local control
 * that reaches the caller only on success, so they may leave it half set when they fail.
 */
#include "engine/input/InputControl.h"

#include <SDL_gamecontroller.h>

#include <cctype>
#include <utility>

#include "engine/input/Keys.h"

namespace engine {
namespace {

// The casts keep tolower defined for bytes above 127.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

using Part = InputControl::Part;

// "press" is a second name for the left button. The vector controls leave index at its default 0,
// as there is just one of each.
bool ParseMouse(std::string_view control, InputControl& c) {
  const std::pair<const char*, std::pair<Part, int>> buttons[] = {
      {"leftButton", {Part::MouseButton, 0}}, {"rightButton", {Part::MouseButton, 1}},
      {"middleButton", {Part::MouseButton, 2}}, {"press", {Part::MouseButton, 0}}};
  for (auto& [name, what] : buttons) {
    if (SameNoCase(control, name)) {
      c.part = what.first;
      c.index = what.second;
      c.kind = ControlKind::Button;
      return true;
    }
  }
  const std::pair<const char*, Part> vectors[] = {
      {"position", Part::MousePosition}, {"delta", Part::MouseDelta}, {"scroll", Part::MouseScroll}};
  for (auto& [name, part] : vectors) {
    if (SameNoCase(control, name)) {
      c.part = part;
      c.kind = ControlKind::Vector2;
      return true;
    }
  }
  return false;
}

bool ParseTouch(std::string_view control, InputControl& c) {
  // "position" and "press" alone are the primary touch.
  int slot = 0;
  std::string_view rest = control;
  // The length test guarantees that control[5] exists. The slash must be at 6, which allows
  // exactly one digit: "touch1/position" gives slot 1 and "position", while "touch/press" (slash
  // at 5) and "touch12/press" (slash at 7) are refused.
  if (control.size() > 5 && SameNoCase(control.substr(0, 5), "touch")) {
    size_t slash = control.find('/');
    if (slash == std::string_view::npos || slash != 6 || !std::isdigit(static_cast<unsigned char>(control[5]))) {
      return false;
    }
    slot = control[5] - '0';
    rest = control.substr(slash + 1);
  }
  c.index = slot;
  if (SameNoCase(rest, "position")) {
    c.part = Part::TouchPosition;
    c.kind = ControlKind::Vector2;
    return true;
  }
  if (SameNoCase(rest, "press")) {
    c.part = Part::TouchPress;
    c.kind = ControlKind::Button;
    return true;
  }
  return false;
}

// Names are compared whole, so "dpad" gives the vector and "dpad/up" a single button, with no
// clash between the tables. Triggers sit among the buttons because they give one level, not a
// vector.
bool ParseGamepad(std::string_view control, InputControl& c) {
  const std::pair<const char*, std::pair<Part, int>> vectors[] = {
      {"leftStick", {Part::Stick, 0}}, {"rightStick", {Part::Stick, 1}}, {"dpad", {Part::Dpad, 0}}};
  for (auto& [name, what] : vectors) {
    if (SameNoCase(control, name)) {
      c.part = what.first;
      c.index = what.second;
      c.kind = ControlKind::Vector2;
      return true;
    }
  }
  const std::pair<const char*, std::pair<Part, int>> buttons[] = {
      {"buttonSouth", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_A}},
      {"buttonEast", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_B}},
      {"buttonWest", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_X}},
      {"buttonNorth", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_Y}},
      {"leftShoulder", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}},
      {"rightShoulder", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
      {"start", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_START}},
      {"select", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_BACK}},
      {"leftStickPress", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_LEFTSTICK}},
      {"rightStickPress", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_RIGHTSTICK}},
      {"dpad/up", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_DPAD_UP}},
      {"dpad/down", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN}},
      {"dpad/left", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT}},
      {"dpad/right", {Part::GamepadButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}},
      {"leftTrigger", {Part::Trigger, 0}},
      {"rightTrigger", {Part::Trigger, 1}},
  };
  for (auto& [name, what] : buttons) {
    if (SameNoCase(control, name)) {
      c.part = what.first;
      c.index = what.second;
      c.kind = ControlKind::Button;
      return true;
    }
  }
  return false;
}

}  // namespace

// With no default case, compilers can warn when a new device is missing here. The final return
// covers values outside the enum.
const char* DeviceName(InputDevice device) {
  switch (device) {
    case InputDevice::Keyboard: return "Keyboard";
    case InputDevice::Mouse: return "Mouse";
    case InputDevice::Touchscreen: return "Touchscreen";
    case InputDevice::Gamepad: return "Gamepad";
  }
  return "";
}

// `out` is untouched on failure, and `error` may be null. For "<Touchscreen>/touch1/position" the
// '>' is at 12, so the device is the 11 characters from 1 and the control starts at 14, keeping
// its own slash.
bool ParseControlPath(std::string_view path, InputControl& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (path.empty() || path[0] != '<') return fail("a control path starts with a device such as <Keyboard>");
  size_t close = path.find('>');
  // The length test has to come before path[close + 1] is read. "<Mouse>/" passes with an empty
  // control, which then fails as an unknown one.
  if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') {
    return fail("a control path is <Device>/control");
  }
  std::string_view device = path.substr(1, close - 1);
  std::string_view control = path.substr(close + 2);
  InputControl c;
  bool ok = false;
  if (SameNoCase(device, "Keyboard")) {
    c.device = InputDevice::Keyboard;
    // An unknown key name leaves ok false, so it gets the same message as an unknown control on
    // the other devices.
    if (auto key = KeyFromName(control)) {
      c.part = Part::Key;
      c.index = *key;
      c.kind = ControlKind::Button;
      ok = true;
    }
  } else if (SameNoCase(device, "Mouse")) {
    c.device = InputDevice::Mouse;
    ok = ParseMouse(control, c);
  } else if (SameNoCase(device, "Touchscreen")) {
    c.device = InputDevice::Touchscreen;
    ok = ParseTouch(control, c);
  } else if (SameNoCase(device, "Gamepad")) {
    c.device = InputDevice::Gamepad;
    ok = ParseGamepad(control, c);
  } else {
    return fail("unknown device <" + std::string(device) + "> (Keyboard, Mouse, Touchscreen, Gamepad)");
  }
  if (!ok) return fail("no control '" + std::string(control) + "' on <" + std::string(device) + ">");
  out = c;
  return true;
}

}  // namespace engine
