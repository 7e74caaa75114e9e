/*
 * Turns SDL device events into the state that action maps and direct reads see. HandleEvent queues
 * device events, and ProcessEvents takes the queue and passes it to Apply one event at a time.
 * Apply writes the mouse, touch, key or gamepad state, then calls Changed, which updates the
 * registered maps and after them the change listeners. The lists of systems and maps are shared by
 * the whole process, and only the newest living system drives the maps. The Inject methods build
 * the same SDL events and put them in the same queue, so they show no effect until ProcessEvents
 * runs.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"

namespace engine {
namespace {

// Built on first use, so a system created during static initialization still finds a constructed
// list. The order is creation order, which Current relies on.
std::vector<InputSystem*>& Systems() {
  static std::vector<InputSystem*> systems;
  return systems;
}

std::vector<InputActionMap*>& Maps() {
  static std::vector<InputActionMap*> maps;
  return maps;
}

// Apply drops fingers whose touch id is SDL_MOUSE_TOUCHID, so the injected id has to differ from
// it.
constexpr SDL_TouchID kInjectedTouch = 7001;
constexpr SDL_JoystickID kInjectedGamepad = 7002;

// Scales by length rather than per axis, so the direction is kept. A raw (0.525, 0) gives (0.525 -
// 0.125) / 0.8 = 0.5, hence (0.5, 0); a raw (1, 1) is cut at the outer radius and comes out with
// length 1. The early return also keeps a zero length out of the division.
Vec2 StickAfterDeadZone(Vec2 raw) {
  float m = raw.Length();
  if (m < InputSystem::kStickDeadZone) return {};
  float scaled = (std::min(m, InputSystem::kStickFullZone) - InputSystem::kStickDeadZone) /
                 (InputSystem::kStickFullZone - InputSystem::kStickDeadZone);
  return raw * (scaled / m);
}

}  // namespace

InputSystem::InputSystem() { Systems().push_back(this); }

// Leaving the list first hands Current back to the system created before this one, if there is
// one. Pads are closed while the SDL subsystem is still up. Pads known only from events have no
// handle to close.
InputSystem::~InputSystem() {
  std::erase(Systems(), this);
  for (auto& [id, pad] : gamepads_) {
    if (pad.handle) SDL_GameControllerClose(pad.handle);
  }
  if (sdlConnected_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

// A map is listed once however often it registers, so it gets one Update per change. Maps are
// updated in the order they registered.
void InputSystem::Register(InputActionMap* map) {
  if (std::find(Maps().begin(), Maps().end(), map) == Maps().end()) Maps().push_back(map);
}

void InputSystem::Unregister(InputActionMap* map) { std::erase(Maps(), map); }

void InputSystem::ConnectToSdl() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The flag makes a second call harmless and pairs the init with the quit in the destructor.
  // After a failure it stays false, so a later call tries again.
  if (!sdlConnected_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Write(LogLevel::Warning, std::string("Game controllers unavailable: ") + SDL_GetError());
    } else {
      sdlConnected_ = true;  // connected pads arrive as device-added events
    }
  }
}

// Once this has run, Apply no longer asks the event's window for its size; resize events still
// replace the values.
void InputSystem::SetScreenSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
  screenSizeSet_ = true;
}

void InputSystem::RefreshScreenSize(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int w, h, pw, ph;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // A window reporting no area keeps the last good size, so the conversions don't collapse to
  // zero.
  if (w > 0 && h > 0) SetScreenSize(w, h, pw, ph);
}

// Scales points to pixels, then flips y. With an 800x600 window on a 1600x1200 drawable, the point
// (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 InputSystem::WindowToScreen(float x, float y) const {
  float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
  float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
  return {x * sx, drawableHeight_ - y * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable size matters here:
// (0.25, 0.25) on 1600x1200 is (400, 900).
Vec2 InputSystem::NormalizedToScreen(float x, float y) const {
  return {x * drawableWidth_, drawableHeight_ - y * drawableHeight_};
}

int InputSystem::touchCount() const {
  int n = 0;
  for (auto& t : touches_) n += t.down ? 1 : 0;
  return n;
}

// Null when no pad is current. The pointer leads into the map and dies with the entry when the pad
// is removed.
InputSystem::Gamepad* InputSystem::CurrentGamepad() {
  auto it = gamepads_.find(currentGamepad_);
  return it == gamepads_.end() ? nullptr : &it->second;
}

const InputSystem::Gamepad* InputSystem::CurrentGamepad() const {
  auto it = gamepads_.find(currentGamepad_);
  return it == gamepads_.end() ? nullptr : &it->second;
}

// Buttons read as 1 or 0 in x, so one value type serves all kinds of control. Indexes are checked
// or masked before they reach an array.
ControlValue InputSystem::ReadControl(const InputControl& c) const {
  using Part = InputControl::Part;
  ControlValue out;
  out.kind = c.kind;
  auto button = [&](bool on) { out.v = {on ? 1.0f : 0.0f, 0}; };
  switch (c.part) {
    case Part::Key: button(c.index >= 0 && c.index < SDL_NUM_SCANCODES && keys_[c.index]); break;
    case Part::MouseButton: button(GetMouseButton(c.index)); break;
    case Part::MousePosition: out.v = mouse_.position; break;
    case Part::MouseDelta: out.v = mouse_.delta; break;
    case Part::MouseScroll: out.v = mouse_.scroll; break;
    case Part::TouchPosition: out.v = touchPosition(c.index); break;
    case Part::TouchPress: button(touchDown(c.index)); break;
    case Part::Stick:
    case Part::Trigger:
    case Part::GamepadButton:
    case Part::Dpad: {
      const Gamepad* pad = CurrentGamepad();
      // Without a pad the value stays as ControlValue starts out.
      if (!pad) break;
      // Two sticks and two triggers exist, so the mask keeps the index inside the arrays.
      if (c.part == Part::Stick) out.v = StickAfterDeadZone(pad->sticks[c.index & 1]);
      else if (c.part == Part::Trigger) out.v = {pad->triggers[c.index & 1], 0};
      else if (c.part == Part::GamepadButton) button(c.index >= 0 && c.index < SDL_CONTROLLER_BUTTON_MAX && pad->buttons[c.index]);
      else {
        // Opposite directions cancel: left and right together give x = 0. Right and up together
        // give (1, 1), which is not scaled to length 1.
        out.v = {static_cast<float>(pad->buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) - pad->buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT],
                 static_cast<float>(pad->buttons[SDL_CONTROLLER_BUTTON_DPAD_UP]) - pad->buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN]};
      }
      break;
    }
  }
  return out;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Size changes are not queued, so they take effect ahead of the device events still waiting.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        RefreshScreenSize(e.window.windowID);
      }
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      queue_.push_back(e);
      return;
    default:
      return;
  }
}

void InputSystem::ProcessEvents() {
  // Clearing here makes both sets cover one batch of events. A key tapped within the batch ends up
  // in both, though it is no longer held.
  keysDown_.reset();
  keysUp_.reset();
  // Per-frame amounts fall back to zero, which the actions see as a change.
  if (mouse_.scroll != Vec2{} || mouse_.delta != Vec2{}) {
    mouse_.scroll = {};
    mouse_.delta = {};
    Changed();
  } else {
    Changed();  // maps enabled since the last frame take their first look
  }
  std::vector<SDL_Event> events;
  // Handlers called from Apply may inject events. Those land in the emptied queue and wait for the
  // next call, and the list being walked doesn't change.
  events.swap(queue_);
  // 0 for the left stick, 1 for the right, -1 for anything else, triggers included.
  auto stickOf = [](const SDL_Event& e) {
    if (e.type != SDL_CONTROLLERAXISMOTION) return -1;
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) return 0;
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) return 1;
    return -1;
  };
  for (size_t i = 0; i < events.size(); ++i) {
    // A stick's two axes arrive as two events; the actions see the move once, whole.
    int stick = stickOf(events[i]);
    bool isX = stick >= 0 && (events[i].caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                              events[i].caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX);
    // Holds back only an x event directly followed by the y event of the same stick and pad. The x
    // value is still stored, and the y event then announces both. An x event on its own is
    // announced at once.
    holdChanges_ = isX && i + 1 < events.size() && stickOf(events[i + 1]) == stick &&
                   events[i + 1].caxis.which == events[i].caxis.which && events[i + 1].caxis.axis != events[i].caxis.axis;
    Apply(events[i]);
  }
  holdChanges_ = false;
}

void InputSystem::Apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      // SDL makes this mouse event from a touch, which already arrives as a finger event; taking
      // both would count one finger twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      if (!screenSizeSet_) RefreshScreenSize(e.motion.windowID);
      Vec2 p = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Adds up over the batch: moves from x = 10 to 14 and then to 20 leave a delta of 10.
      mouse_.delta += p - mouse_.position;
      mouse_.position = p;
      Changed();
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      if (!screenSizeSet_) RefreshScreenSize(e.button.windowID);
      Vec2 p = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The position is announced before the button changes, so maps see the pointer in place when
      // the press arrives.
      if (p != mouse_.position) {
        mouse_.position = p;
        Changed();
      }
      int index = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      // Other buttons have no slot, but the position they carried has been taken by now.
      if (index < 0) return;
      mouse_.buttons[index] = e.type == SDL_MOUSEBUTTONDOWN;
      Changed();
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its amounts with the sign reversed; this turns them back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      mouse_.scroll += Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
      Changed();
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      if (!screenSizeSet_) RefreshScreenSize(e.tfinger.windowID);
      Vec2 p = NormalizedToScreen(e.tfinger.x, e.tfinger.y);
      Touch* slot = nullptr;
      // A released slot keeps its old finger id, so the id counts only while the slot is down.
      for (auto& t : touches_) {
        if (t.down && t.finger == e.tfinger.fingerId) slot = &t;
      }
      if (e.type == SDL_FINGERDOWN && !slot) {
        // The lowest free slot is taken, so a slot is reused: with fingers in 0 and 1, lifting the
        // first sends the next one to slot 0.
        for (auto& t : touches_) {
          if (!t.down) {
            slot = &t;
            break;
          }
        }
        if (!slot) return;  // more fingers than slots
        slot->finger = e.tfinger.fingerId;
        // The position is there before the press, so a press reads where it happened.
        slot->position = p;
        Changed();
        slot->down = true;
        Changed();
        return;
      }
      // A finger that found no free slot stays ignored through its moves and its release. A second
      // down event for a finger already held passes this point and counts as a move.
      if (!slot) return;
      if (slot->position != p) {
        slot->position = p;
        Changed();
      }
      if (e.type == SDL_FINGERUP) {
        slot->down = false;
        Changed();
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      SDL_Scancode key = e.key.keysym.scancode;
      bool down = e.type == SDL_KEYDOWN;
      // Only real transitions go on, so the pressed and released sets never record a key that was
      // already in that state.
      if (key < 0 || key >= SDL_NUM_SCANCODES || keys_[key] == down) return;
      keys_[key] = down;
      (down ? keysDown_ : keysUp_)[key] = true;
      Changed();
      return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (!sdlConnected_) return;
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::Write(LogLevel::Warning, std::string("Cannot open game controller: ") + SDL_GetError());
        return;
      }
      // An added event carries a device index, while later events carry the instance id, so pads
      // are stored under the latter.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      gamepads_[id].handle = pad;
      if (currentGamepad_ < 0) currentGamepad_ = id;
      Log::Write(LogLevel::Info, std::string("Game controller connected: ") + SDL_GameControllerName(pad));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = gamepads_.find(e.cdevice.which);
      if (it == gamepads_.end()) return;
      if (it->second.handle) SDL_GameControllerClose(it->second.handle);
      gamepads_.erase(it);
      // When the current pad goes, the remaining one with the lowest id takes over.
      if (currentGamepad_ == e.cdevice.which) currentGamepad_ = gamepads_.empty() ? -1 : gamepads_.begin()->first;
      Changed();
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Creates the entry if needed: an injected pad sends no added event and first appears here,
      // with a null handle.
      Gamepad& pad = gamepads_[e.caxis.which];
      currentGamepad_ = e.caxis.which;
      // The lowest raw value, -32768, would give slightly less than -1 without the clamp.
      float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.sticks[0].x = v; break;
        // Negating zero would store -0, so zero is handled apart.
        case SDL_CONTROLLER_AXIS_LEFTY: pad.sticks[0].y = v == 0 ? 0.0f : -v; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.sticks[1].x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.sticks[1].y = v == 0 ? 0.0f : -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.triggers[0] = std::max(0.0f, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.triggers[1] = std::max(0.0f, v); break;
        default: return;
      }
      Changed();
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return;
      Gamepad& pad = gamepads_[e.cbutton.which];
      currentGamepad_ = e.cbutton.which;
      pad.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      Changed();
      return;
    }
    default:
      return;
  }
}

// Does nothing in a system that is not the newest, listeners included, or while half a stick move
// is held back.
void InputSystem::Changed() {
  if (Current() != this || holdChanges_) return;
  // A snapshot: handlers may enable and disable maps while we go.
  std::vector<InputActionMap*> maps = Maps();
  for (InputActionMap* map : maps) {
    // A map that an earlier handler unregistered may be gone, so its pointer is looked up before
    // use. One registered during the walk waits for the next change.
    if (std::find(Maps().begin(), Maps().end(), map) != Maps().end()) map->Update(*this);
  }
  for (size_t i = 0; i < changeListeners_.size(); ++i) changeListeners_[i]();
}

// ---- Injection.

SDL_Event InputSystem::ScreenToMouseEvent(Uint32 type, Vec2 position) const {
  // The inverse of WindowToScreen, but rounded to whole points. At a scale of 2, x = 200 survives,
  // while 201 becomes point 101 and reads back as 202.
  float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
  float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
  SDL_Event e{};
  e.type = type;
  int x = static_cast<int>(std::lround(position.x / sx));
  int y = static_cast<int>(std::lround((drawableHeight_ - position.y) / sy));
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Undoes NormalizedToScreen: y = 300 on a height of 1200 is sent as 0.75 and reads back as 300.
// HandleEvent always queues finger events, so the move and up variants can retype the last entry.
void InputSystem::InjectTouchDown(int finger, Vec2 position) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = kInjectedTouch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = drawableWidth_ > 0 ? position.x / drawableWidth_ : position.x;
  e.tfinger.y = drawableHeight_ > 0 ? (drawableHeight_ - position.y) / drawableHeight_ : -position.y;
  e.tfinger.pressure = 1;
  HandleEvent(e);
}

void InputSystem::InjectTouchMove(int finger, Vec2 position) {
  InjectTouchDown(finger, position);
  queue_.back().type = SDL_FINGERMOTION;
}

void InputSystem::InjectTouchUp(int finger, Vec2 position) {
  InjectTouchDown(finger, position);
  queue_.back().type = SDL_FINGERUP;
  queue_.back().tfinger.pressure = 0;
}

void InputSystem::InjectTouchDrag(int finger, Vec2 from, Vec2 to, int steps) {
  InjectTouchDown(finger, from);
  // The cast avoids integer division. Four steps from x = 0 to 100 move to 25, 50, 75 and 100.
  // With zero steps the release alone carries the finger to the end.
  for (int i = 1; i <= steps; ++i) InjectTouchMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
  InjectTouchUp(finger, to);
}

void InputSystem::InjectMouseMove(Vec2 position) {
  SDL_Event e = ScreenToMouseEvent(SDL_MOUSEMOTION, position);
  HandleEvent(e);
}

void InputSystem::InjectMouseButton(int button, bool down) {
  // Where the mouse will be once the queue so far is applied.
  Vec2 at = mouse_.position;
  for (const SDL_Event& q : queue_) {
    if (q.type == SDL_MOUSEMOTION) at = WindowToScreen(static_cast<float>(q.motion.x), static_cast<float>(q.motion.y));
  }
  SDL_Event e = ScreenToMouseEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, at);
  e.button.button = static_cast<Uint8>(button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  HandleEvent(e);
}

void InputSystem::InjectScroll(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // The whole-number fields lose fractions, 0.5 becoming 0; Apply reads the precise ones.
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  HandleEvent(e);
}

// The zeroed event has repeat unset, so Apply doesn't discard it as a repeat.
void InputSystem::InjectKey(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  HandleEvent(e);
}

void InputSystem::InjectStick(Vec2 value, int stick) {
  auto axis = [&](SDL_GameControllerAxis a, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kInjectedGamepad;
    e.caxis.axis = static_cast<Uint8>(a);
    // Clamped before the cast so that it fits 16 bits: 0.5 becomes 16384.
    e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    HandleEvent(e);
  };
  // Sending x directly before y lets ProcessEvents announce them as one move. The y is negated
  // because Apply flips it again.
  axis(stick == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, value.x);
  axis(stick == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, -value.y);
}

void InputSystem::InjectGamepadButton(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = kInjectedGamepad;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  HandleEvent(e);
}

// The entry has no handle, so Apply just erases it; if nothing was injected before, the event has
// no effect.
void InputSystem::InjectGamepadRemoved() {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = kInjectedGamepad;
  HandleEvent(e);
}

}  // namespace engine
