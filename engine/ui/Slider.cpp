/*
 * Turns presses, drags and stick pushes into a value and places the fill and knob to show it.
 * Pointer positions become a fraction of the track, then a value; both they and OnMove end in Set,
 * which clamps, stores, redraws and notifies in that order. Only Awake stores the value without
 * Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

void Slider::Awake() {
  Selectable::Awake();
  // Stored directly, so loading raises no onValueChanged, and the visuals are placed even when the
  // value equals the default 0.
  value_ = Clamp(initialValue);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // std::clamp needs ordered bounds; ordering them here lets content run a range backwards, such
  // as 10 to 0.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float c = Clamp(v);
  // Compared after clamping: at the maximum of 1, SetValue(1.5) changes nothing and raises
  // nothing.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (reversed()) n = 1 - n;
  int axis = horizontal() ? 0 : 1;
  auto along = [axis](Vec2 v, float a) {
    if (axis == 0) v.x = a;
    else v.y = a;
    return v;
  };
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // RightToLeft at 0.25 gives n = 0.75: the fill spans 0.75 to 1 and the knob sits at 0.75.
    if (reversed()) lo = along(lo, n);
    else hi = along(hi, n);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->SetAnchors(along({0, 0}, n), along({1, 1}, n));
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the area the knob (or the fill) moves in.
  RectTransform* track = nullptr;
  // The knob's parent is preferred, then the fill's; a parent without a RectTransform is passed
  // over.
  for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
    if (part && !track && part->transform().parent()) track = part->transform().parent()->gameObject().GetComponent<RectTransform>();
  }
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->rect();
  Vec2 local = track->ScreenToLocal(screen);
  // With r.x = -100 and width 200, a local x of 50 gives 0.75, or 0.25 once reversed.
  float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  n = Clamp01(n);
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  e.useDragThreshold = false;  // the knob follows the finger from the first pixel
  SetFromPointer(e.position);
  e.Use();
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  onPointerReleased.Invoke();
}

bool Slider::OnMove(Vec2 d) {
  if (!IsInteractable()) return false;
  float push = horizontal() ? d.x : d.y;
  // A push mostly across the track is declined so focus can move on; an exact diagonal counts as
  // along it.
  if ((horizontal() && std::fabs(d.x) < std::fabs(d.y)) || (!horizontal() && std::fabs(d.y) < std::fabs(d.x)) ||
      push == 0) {
    return false;
  }
  float step = wholeNumbers ? 1 : (maxValue - minValue) * 0.1f;
  if (reversed()) push = -push;
  SetValue(value_ + (push > 0 ? step : -step));
  onPointerReleased.Invoke();
  // True even when the value was already at its limit, so pushing on does not move focus off the
  // slider.
  return true;
}

}  // namespace engine::ui
