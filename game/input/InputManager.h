// The game's pointer, scroll, move and jump events, from the input-action callbacks.
//
// The primary pointer is fed by the first finger and by the left mouse button, each with its
// own down flag and press position; the secondary pointer is the second finger. Positions
// are screen pixels, origin bottom left, y up. Nothing here knows the interface or the world:
// subscribers test and convert.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/AbstractSingleton.h"
#include "game/input/InputSettings.h"

namespace game {

class InputManager : public AbstractSingleton<InputManager> {
 public:
  engine::Event<> OnJumpPerformed;
  engine::Event<engine::Vec2> OnHorizontalPerformed;
  engine::Event<engine::Vec2> OnHorizontalCanceled;
  engine::Event<engine::Vec2> OnPrimaryControlDown;
  engine::Event<engine::Vec2> OnPrimaryControlDrag;
  engine::Event<engine::Vec2> OnPrimaryControlRelease;
  engine::Event<engine::Vec2> OnSecondaryControlDown;
  engine::Event<engine::Vec2> OnSecondaryControlDrag;
  engine::Event<engine::Vec2> OnSecondaryControlRelease;
  engine::Event<float> OnMouseScroll;

  std::unique_ptr<InputSettings> inputSettings;
  engine::Vec2 firstFingerContactPosition;
  engine::Vec2 secondFingerContactPosition;
  bool firstFingerIsOnTheScreen = false;
  bool secondFingerIsOnTheScreen = false;
  bool leftMouseButtonDown = false;
  engine::Vec2 leftMouseButtonDownPosition;


 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Unsubscribe();
  // A pointer still down once the maps are off gets its release, so none stays stuck down.
  void ReleaseHeldPointers();
  // The position action's value, or the last one it reported once it is disabled (a map
  // being turned off cancels its contacts after zeroing its positions).
  engine::Vec2 CurrentPosition(const engine::InputAction* action, engine::Vec2 last) const;

  void PrimaryFingerContact_started(const InputContext& c);
  void PrimaryFingerPosition_performed(const InputContext& c);
  void PrimaryFingerContact_canceled(const InputContext& c);
  void SecondaryFingerContact_started(const InputContext& c);
  void SecondaryFingerPosition_performed(const InputContext& c);
  void SecondaryFingerContact_canceled(const InputContext& c);
  void LeftClick_started(const InputContext& c);
  void MousePosition_performed(const InputContext& c);
  void LeftClick_canceled(const InputContext& c);
  void Scroll_performed(const InputContext& c);
  void Horizontal_started(const InputContext& c);
  void Horizontal_canceled(const InputContext& c);
  void Jump_performed(const InputContext& c);

  engine::Vec2 lastFirstFinger_;
  engine::Vec2 lastSecondFinger_;
  engine::Vec2 lastMouse_;
  bool subscribed_ = false;
};

}  // namespace game
