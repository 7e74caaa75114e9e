/*
 * Turns one pointer's press, drag and release into a stick vector for the input system.
 * SetFromScreen converts the position and moves the knob, and Send records the vector and injects
 * it. held_ and pointer_ tie the stick to the first pointer, so a second finger is ignored until
 * that one is released.
 */
#include "game/ui/OnScreenStick.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

REGISTER_COMPONENT(OnScreenStick)

void OnScreenStick::DeclareFields(engine::Fields<OnScreenStick>& f) {
  f.Add("knob", &OnScreenStick::knob).Add("movementRange", &OnScreenStick::movementRange);
}

void OnScreenStick::OnPointerDown(engine::PointerEventData& e) {
  if (held_) return;
  held_ = true;
  pointer_ = e.pointerId;
  e.useDragThreshold = false;
  SetFromScreen(e.position);
  e.Use();
}

void OnScreenStick::OnDrag(engine::PointerEventData& e) {
  if (held_ && e.pointerId == pointer_) SetFromScreen(e.position);
}

void OnScreenStick::OnPointerUp(engine::PointerEventData& e) {
  if (!held_ || e.pointerId != pointer_) return;
  held_ = false;
  if (auto* k = knob.Get()) k->SetAnchoredPosition({0, 0});
  Send({0, 0});
}

void OnScreenStick::OnDisable() {
  if (auto* k = knob.Get()) k->SetAnchoredPosition({0, 0});
  // An idle stick that last sent zero injects nothing when it is disabled.
  if (held_ || value_ != engine::Vec2{}) Send({0, 0});
  held_ = false;
}

void OnScreenStick::SetFromScreen(engine::Vec2 screen) {
  auto* rt = GetComponent<engine::ui::RectTransform>();
  if (!rt || movementRange <= 0) return;
  engine::Vec2 local = rt->ScreenToLocal(screen);
  float length = local.Length();
  // Limits the length but keeps the direction. With a range of 110, a local point of (0, 220) is
  // halved to (0, 110) and sent as (0, 1), while (55, 0) stays as it is and is sent as (0.5, 0).
  if (length > movementRange) local = local * (movementRange / length);
  if (auto* k = knob.Get()) k->SetAnchoredPosition(local);
  Send(local / movementRange);
}

void OnScreenStick::Send(engine::Vec2 v) {
  value_ = v;
  if (engine::InputSystem* input = engine::InputSystem::Current()) input->InjectStick(v);
}

}  // namespace game
