// Feeds the interface from the scene's input devices, for a game that wants the usual
// wiring: the mouse and each finger as pointers, the wheel, and the gamepad's d-pad (moving
// the focus, with repeat while held) and A button (pressing the focused element).
//
// It reads the devices' state once a frame, after the InputSystem has applied that frame's
// events (add it after the InputSystem and the UISystem), so a press and release inside one
// frame is not seen. Code that routes pointers itself leaves it out.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"

namespace engine::ui {

class UIInputBridge : public SceneSystem {
 public:
  // Seconds a held d-pad direction waits before repeating, and between repeats.
  float repeatDelay = 0.4f;
  float repeatInterval = 0.15f;

  UIInputBridge() = default;
  ~UIInputBridge() override { *alive_ = false; }
  void BeginFrame(Scene& scene) override;

 private:
  // Buttons and fingers are followed event by event, so a quick click inside one frame
  // still presses and releases; the wheel is read once a frame.
  void Pointers(InputSystem& input, class UISystem& ui);
  void Follow(Scene& scene, InputSystem& input);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  InputSystem* followed_ = nullptr;
  void Gamepad(InputSystem& input, class UISystem& ui, float dt);

  bool mouseDown_ = false;
  bool mouseSeen_ = false;
  Vec2 mouse_;
  std::array<bool, InputSystem::kTouchSlots> touchDown_{};
  std::array<Vec2, InputSystem::kTouchSlots> touch_{};
  Vec2 heldDirection_;
  float repeatTimer_ = 0;
  bool submitDown_ = false;
};

}  // namespace engine::ui
