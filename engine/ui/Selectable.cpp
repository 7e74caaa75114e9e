/*
 * Works out which state an operable element is in and tints its graphic to match. Pointer events
 * edit two sets of pointer ids, one for presses and one for hovering, and RefreshVisuals derives
 * the state afresh from those sets, the focus flag and the interactable flags. LateUpdate
 * refreshes too, so a change in an enclosing group shows without any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetInteractable(bool on) {
  interactable = on;
  RefreshVisuals();
}

// The first match wins: a focused element that is pressed reports Pressed, and Disabled hides all
// the rest.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPressed()) return SelectionState::Pressed;
  if (focused_) return SelectionState::Selected;
  if (!hoveredBy_.empty()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshVisuals() {
  Graphic* g = targetGraphic.Get();
  if (!g || !colorTint) return;
  Color c;
  switch (currentState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // Alpha is scaled too and each channel stops at 1: a multiplier of 1.5 takes the default pressed
  // 0.78 to 1 and the disabled alpha 0.5 to 0.75.
  g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  RefreshVisuals();
}

void Selectable::OnDisable() {
  pressedBy_.clear();
  hoveredBy_.clear();
  if (UISystem* ui = UISystem::Of(scene())) ui->Forget(*this);
  focused_ = false;
  RefreshVisuals();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressedBy_.insert(e.pointerId);
  RefreshVisuals();
}

// Not gated by IsInteractable, so a press made before the element was disabled still leaves the
// set.
void Selectable::OnPointerUp(PointerEventData& e) {
  pressedBy_.erase(e.pointerId);
  RefreshVisuals();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
  hoveredBy_.insert(e.pointerId);
  RefreshVisuals();
}

void Selectable::OnPointerExit(PointerEventData& e) {
  hoveredBy_.erase(e.pointerId);
  RefreshVisuals();
}

}  // namespace engine::ui
