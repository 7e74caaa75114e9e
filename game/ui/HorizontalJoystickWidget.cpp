/*
 * Merges two input sources into the same four left and right events. The hold buttons raise them
 * through bound callbacks, and InputManager's horizontal events raise them through the two
 * handlers at the end. OnEnable attaches both sources and OnDisable detaches them.
 */
#include "game/ui/HorizontalJoystickWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "game/input/InputManager.h"
#include "game/ui/FireButtonWidget.h"

namespace game {

REGISTER_COMPONENT(HorizontalJoystickWidget)

void HorizontalJoystickWidget::OnEnable() {
  if (auto* b = leftButton.Get()) {
    b->BindOnPressedCallback([this] { OnLeftPerformed.Raise(); });
    b->BindOnReleasedCallback([this] { OnLeftReleased.Raise(); });
  }
  if (auto* b = rightButton.Get()) {
    b->BindOnPressedCallback([this] { OnRightPerformed.Raise(); });
    b->BindOnReleasedCallback([this] { OnRightReleased.Raise(); });
  }
  if (InputManager* input = InputManager::Instance()) {
    // The trailing `this` is the owner under which the handler is stored; RemoveAll(this) in
    // OnDisable finds it by that.
    input->OnHorizontalPerformed.Add([this](engine::Vec2 p) { InputManager_OnHorizontalPerformed(p); }, this);
    input->OnHorizontalCanceled.Add([this](engine::Vec2 p) { InputManager_OnHorizontalCanceled(p); }, this);
  }
}

void HorizontalJoystickWidget::OnDisable() {
  for (auto* b : {leftButton.Get(), rightButton.Get()}) {
    if (!b) continue;
    b->UnbindOnPressedCallback();
    b->UnbindOnReleasedCallback();
  }
  if (InputManager::IsInstanceAvailable()) {
    InputManager* input = InputManager::Instance();
    input->OnHorizontalPerformed.RemoveAll(this);
    input->OnHorizontalCanceled.RemoveAll(this);
  }
}

void HorizontalJoystickWidget::InputManager_OnHorizontalPerformed(engine::Vec2 p) {
  // A stick pushed only part of the way sideways does not walk.
  if (p.x == 1.0f) {
    OnRightPerformed.Raise();
  } else if (p.x == -1.0f) {
    OnLeftPerformed.Raise();
  }
}

// The cancel does not say which side was held, so both releases are raised. A listener must accept
// a release for a side that was never pressed.
void HorizontalJoystickWidget::InputManager_OnHorizontalCanceled(engine::Vec2) {
  OnLeftReleased.Raise();
  OnRightReleased.Raise();
}

}  // namespace game
