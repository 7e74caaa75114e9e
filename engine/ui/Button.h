// A pressable element: a click (press and release over it) raises onClick while it is
// interactable. The gamepad's confirm button clicks the focused one.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  static void DeclareFields(Fields<Button>& f);

  // What a click does; also for code that presses the button itself.
  void Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override { Press(); }
};

}  // namespace engine::ui
