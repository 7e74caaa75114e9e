// The input devices of a scene, fed from SDL events.
//
// Events are queued as they arrive (HandleEvent, from the window's event pump) and applied
// at the start of the next frame, one by one, each change going to the enabled action maps
// before the next is applied; so a tap within one frame still presses and releases.
// Positions are screen pixels with the origin at the bottom left and y up.
//
// Tests push device events through the same path with the Inject calls.
#pragma once

#include <functional>

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/InputControl.h"

namespace engine {

class InputActionMap;

class InputSystem : public SceneSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The input system created last and still alive; the one that drives action maps.
  static InputSystem* Current();

  // For a real window: one finger is one pointer (SDL's made-up mouse events from touches,
  // and touches from the mouse, are switched off) and game controllers are opened as they
  // are plugged in.
  void ConnectToSdl();

  // The window's size in points and the drawable's in pixels; mouse and touch positions are
  // converted with them. Until set, points are pixels.
  void SetScreenSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  int screenWidth() const { return drawableWidth_; }
  int screenHeight() const { return drawableHeight_; }

  // ---- Events.
  void HandleEvent(const SDL_Event& event);
  // Applies the queued events now (BeginFrame does this each frame).
  void ProcessEvents();
  void BeginFrame(Scene& scene) override { ProcessEvents(); }

  // Called after each device event has been applied (and the action maps have seen it), so a
  // reader that wants every press, even one released in the same frame, can follow along.
  void AddChangeListener(std::function<void()> listener) { changeListeners_.push_back(std::move(listener)); }

  // ---- Direct reads.
  bool GetKey(SDL_Scancode key) const { return keys_[key]; }
  bool GetKeyDown(SDL_Scancode key) const { return keysDown_[key]; }  // pressed this frame
  bool GetKeyUp(SDL_Scancode key) const { return keysUp_[key]; }      // released this frame
  Vec2 mousePosition() const { return mouse_.position; }
  bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouse_.buttons[button]; }
  Vec2 mouseScrollDelta() const { return mouse_.scroll; }  // this frame
  bool touchDown(int slot) const { return slot >= 0 && slot < kTouchSlots && touches_[slot].down; }
  Vec2 touchPosition(int slot) const { return slot >= 0 && slot < kTouchSlots ? touches_[slot].position : Vec2{}; }
  int touchCount() const;
  // The left stick of the gamepad used last, after its dead zone.
  Vec2 leftStick() const { return ReadControl({InputDevice::Gamepad, InputControl::Part::Stick, 0, ControlKind::Vector2}).v; }
  ControlValue ReadControl(const InputControl& control) const;

  // ---- Injection: the SDL events a device would send, through HandleEvent. Positions are
  // screen pixels (origin bottom left). Apply them with ProcessEvents or the next frame.
  void InjectTouchDown(int finger, Vec2 position);
  void InjectTouchMove(int finger, Vec2 position);
  void InjectTouchUp(int finger, Vec2 position);
  // Down at `from`, `steps` moves to `to`, up there.
  void InjectTouchDrag(int finger, Vec2 from, Vec2 to, int steps = 4);
  void InjectMouseMove(Vec2 position);
  // 0 left, 1 right, 2 middle; at the current mouse position.
  void InjectMouseButton(int button, bool down);
  void InjectScroll(float x, float y);
  void InjectKey(SDL_Scancode key, bool down);
  // Raw stick position, -1 to 1 each way with y up, before the dead zone.
  void InjectStick(Vec2 value, int stick = 0);
  void InjectGamepadButton(SDL_GameControllerButton button, bool down);
  void InjectGamepadRemoved();

  static constexpr int kTouchSlots = 10;
  // Sticks read zero inside this radius and full beyond the outer one.
  static constexpr float kStickDeadZone = 0.125f;
  static constexpr float kStickFullZone = 0.925f;

 private:
  friend class InputActionMap;
  static void Register(InputActionMap* map);
  static void Unregister(InputActionMap* map);

  struct Touch {
    bool down = false;
    int64_t finger = 0;
    Vec2 position;
  };
  struct Mouse {
    Vec2 position;
    std::array<bool, 3> buttons{};
    Vec2 scroll;
    Vec2 delta;
  };
  struct Gamepad {
    std::array<Vec2, 2> sticks{};  // raw, y up
    std::array<float, 2> triggers{};
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
    SDL_GameController* handle = nullptr;
  };

  void Apply(const SDL_Event& e);
  void Changed();  // a control moved: let the action maps see it
  Vec2 WindowToScreen(float x, float y) const;
  Vec2 NormalizedToScreen(float x, float y) const;
  SDL_Event ScreenToMouseEvent(Uint32 type, Vec2 position) const;
  void RefreshScreenSize(Uint32 windowId);
  Gamepad* CurrentGamepad();
  const Gamepad* CurrentGamepad() const;

  std::vector<SDL_Event> queue_;
  std::bitset<SDL_NUM_SCANCODES> keys_, keysDown_, keysUp_;
  Mouse mouse_;
  std::array<Touch, kTouchSlots> touches_{};
  std::map<SDL_JoystickID, Gamepad> gamepads_;
  SDL_JoystickID currentGamepad_ = -1;
  int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
  bool screenSizeSet_ = false;
  bool sdlConnected_ = false;
  bool holdChanges_ = false;
  std::vector<std::function<void()>> changeListeners_;
};

}  // namespace engine
