/*
 * Funnels clicks and direct presses through one check before raising onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  Press();
  // Marked used even when Press did nothing.
  e.Use();
}

}  // namespace engine::ui
