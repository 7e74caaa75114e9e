/*
 * Turns polled input into interface events by comparing it with the state remembered from the last
 * look. Pointers runs each frame and also from an input change listener, so a press and release
 * between two frames can both be noticed; with nothing changed, a second run sends nothing. The
 * wheel and gamepad are read once a frame.
 */
#include "engine/ui/UIInputBridge.h"

#include <cmath>

#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

// The d-pad as one of the four directions, or none.
Vec2 Direction(Vec2 dpad) {
  // Under half a push on both axes counts as none; a diagonal such as (1, 1) goes to the
  // horizontal, (1, 0).
  if (std::fabs(dpad.x) < 0.5f && std::fabs(dpad.y) < 0.5f) return {};
  if (std::fabs(dpad.x) >= std::fabs(dpad.y)) return {dpad.x > 0 ? 1.0f : -1.0f, 0};
  return {0, dpad.y > 0 ? 1.0f : -1.0f};
}

}  // namespace

void UIInputBridge::BeginFrame(Scene& scene) {
  UISystem* ui = UISystem::Of(scene);
  InputSystem* input = scene.GetSystem<InputSystem>();
  if (!ui || !input) return;
  Follow(scene, *input);
  Pointers(*input, *ui);
  // Comes after Pointers, which has just brought mouse_ up to date.
  if (Vec2 wheel = input->mouseScrollDelta(); wheel.x != 0 || wheel.y != 0) ui->PointerScroll(mouse_, wheel);
  Gamepad(*input, *ui, scene.time.unscaledDeltaTime);
}

void UIInputBridge::Follow(Scene& scene, InputSystem& input) {
  // Keeps the listener from being added again each frame for the same input system.
  if (followed_ == &input) return;
  followed_ = &input;
  std::weak_ptr<bool> alive = alive_;
  Scene* s = &scene;
  InputSystem* in = &input;
  input.AddChangeListener([this, alive, s, in] {
    // The listener may outlive this bridge, so the flag is checked before any member is touched.
    auto a = alive.lock();
    if (!a || !*a) return;
    if (UISystem* ui = UISystem::Of(*s)) Pointers(*in, *ui);
  });
}

void UIInputBridge::Pointers(InputSystem& input, UISystem& ui) {
  Vec2 at = input.mousePosition();
  bool down = input.GetMouseButton(0);
  // The move goes out before a press, so the press lands where the pointer already is.
  if (!mouseSeen_ || at != mouse_) ui.PointerMove(kMousePointerId, at);
  mouseSeen_ = true;
  mouse_ = at;
  if (down && !mouseDown_) ui.PointerDown(kMousePointerId, at);
  if (!down && mouseDown_) ui.PointerUp(kMousePointerId, at);
  mouseDown_ = down;

  for (int slot = 0; slot < InputSystem::kTouchSlots; ++slot) {
    bool isDown = input.touchDown(slot);
    // A lifted finger is released at its last known position. The slot number serves as the
    // pointer id.
    Vec2 p = isDown ? input.touchPosition(slot) : touch_[slot];
    if (isDown && !touchDown_[slot]) ui.PointerDown(slot, p);
    else if (isDown && p != touch_[slot]) ui.PointerMove(slot, p);
    else if (!isDown && touchDown_[slot]) ui.PointerUp(slot, p);
    touchDown_[slot] = isDown;
    touch_[slot] = p;
  }
}

void UIInputBridge::Gamepad(InputSystem& input, UISystem& ui, float dt) {
  ControlValue dpad = input.ReadControl({InputDevice::Gamepad, InputControl::Part::Dpad, 0, ControlKind::Vector2});
  Vec2 dir = Direction(dpad.v);
  if (dir != heldDirection_) {
    heldDirection_ = dir;
    repeatTimer_ = repeatDelay;
    if (dir.x != 0 || dir.y != 0) ui.MoveFocus(dir);
  } else if (dir.x != 0 || dir.y != 0) {
    repeatTimer_ -= dt;
    if (repeatTimer_ <= 0) {
      // Adding keeps the overshoot: with an interval of 0.1, a timer at -0.02 next waits 0.08, so
      // the rate holds at uneven frame times.
      repeatTimer_ += repeatInterval;
      ui.MoveFocus(dir);
    }
  }
  ControlValue a = input.ReadControl(
      {InputDevice::Gamepad, InputControl::Part::GamepadButton, SDL_CONTROLLER_BUTTON_A, ControlKind::Button});
  bool submit = a.v.x > 0.5f;
  // Fires on the press alone; holding the button does not repeat it.
  if (submit && !submitDown_) ui.SubmitFocused();
  submitDown_ = submit;
}

}  // namespace engine::ui
