/*
 * Moves the content inside its view in answer to drags and the wheel. Both handlers go through
 * ScrollBy, which limits the step to what Range allows. No scroll offset is stored: the content's
 * anchored position is the state, and the limits are measured afresh from its corners in the
 * view's units.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

RectTransform* ScrollRect::View() const {
  RectTransform* v = viewport.Get();
  return v ? v : GetComponent<RectTransform>();
}

void ScrollRect::Range(Vec2& lo, Vec2& hi) const {
  lo = hi = {0, 0};
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  Rect v = view->rect();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 cMin = view->ScreenToLocal(corners[0]), cMax = view->ScreenToLocal(corners[2]);
  auto axis = [](float cLo, float cHi, float vLo, float vHi, bool alignHigh, float& outLo, float& outHi) {
    if (cHi - cLo <= vHi - vLo) {
      // Shorter than the view: it rests against the start.
      outLo = outHi = alignHigh ? vHi - cHi : vLo - cLo;
    } else {
      // Content from 0 to 300 in a view from 0 to 100 may move by -200 to 0.
      outLo = vHi - cHi;
      outHi = vLo - cLo;
    }
  };
  axis(cMin.x, cMax.x, v.x, v.x + v.width, false, lo.x, hi.x);
  axis(cMin.y, cMax.y, v.y, v.y + v.height, true, lo.y, hi.y);
}

void ScrollRect::ScrollBy(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 lo, hi;
  Range(lo, hi);
  // The range need not include zero: short content lying 20 off its resting place has both limits
  // at 20, so even a zero delta brings it back.
  Vec2 d{horizontal ? std::clamp(delta.x, lo.x, hi.x) : 0, vertical ? std::clamp(delta.y, lo.y, hi.y) : 0};
  if (d.x == 0 && d.y == 0) return;
  c->SetAnchoredPosition(c->anchoredPosition + d);
}

float ScrollRect::normalizedPosition() const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return 0;
  Rect v = view->rect();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 cMin = view->ScreenToLocal(corners[0]), cMax = view->ScreenToLocal(corners[2]);
  if (vertical) {
    float overflow = (cMax.y - cMin.y) - v.height;
    // Zero is the top. Content from -150 to 150 in a view from 0 to 100 overflows by 200, giving
    // 50 / 200 = 0.25.
    return overflow > 0 ? Clamp01((cMax.y - (v.y + v.height)) / overflow) : 0;
  }
  float overflow = (cMax.x - cMin.x) - v.width;
  return overflow > 0 ? Clamp01((v.x - cMin.x) / overflow) : 0;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = View();
  if (!view) return;
  Vec3 s = view->transform().lossyScale();
  if (s.x == 0 || s.y == 0) return;
  // The drag is in screen pixels; at a scale of 2, 10 pixels move the content by 5 units.
  ScrollBy({e.delta.x / s.x, e.delta.y / s.y});
}

void ScrollRect::OnScroll(PointerEventData& e, Vec2 wheel) {
  // Turning the wheel away from the user brings earlier entries into view.
  if (vertical) ScrollBy({0, -wheel.y * scrollSensitivity});
  else ScrollBy({(wheel.x != 0 ? wheel.x : wheel.y) * scrollSensitivity, 0});
  // The event is marked used even when the content is at its limit and does not move.
  e.Use();
}

}  // namespace engine::ui
