// The touch screen's stick: dragging the knob inside its ring moves the gamepad's left stick
// of the input system, which the "Move" action reads like a real pad.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class OnScreenStick : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IPointerUpHandler {
 public:
  engine::Handle<engine::ui::RectTransform> knob;
  // How far the knob travels from the centre at full deflection, in interface units.
  float movementRange = 110;
  static void DeclareFields(engine::Fields<OnScreenStick>& f);

  engine::Vec2 value() const { return value_; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void SetFromScreen(engine::Vec2 screen);
  void Send(engine::Vec2 v);
  engine::Vec2 value_;
  int pointer_ = 0;
  bool held_ = false;
};

}  // namespace game
