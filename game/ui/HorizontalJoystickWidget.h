// The walk control: left and right hold buttons, plus the keyboard's and gamepad's
// horizontal keys when they are pushed fully to one side.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class FireButtonWidget;

class HorizontalJoystickWidget : public engine::Component {
 public:
  engine::Event<> OnLeftPerformed;
  engine::Event<> OnLeftReleased;
  engine::Event<> OnRightPerformed;
  engine::Event<> OnRightReleased;
  engine::Handle<FireButtonWidget> leftButton;
  engine::Handle<FireButtonWidget> rightButton;
  static void DeclareFields(engine::Fields<HorizontalJoystickWidget>& f) {
    f.Add("leftButton", &HorizontalJoystickWidget::leftButton).Add("rightButton", &HorizontalJoystickWidget::rightButton);
  }

  void InputManager_OnHorizontalPerformed(engine::Vec2 p);
  void InputManager_OnHorizontalCanceled(engine::Vec2 p);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
