/*
 * Supplies what drawn elements share: the final colour, painting and the pointer test. Paint and
 * HitTest work out the box themselves and pass it to PaintAt and HitTestBox, which a caller that
 * already has the box can use directly.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::drawColor() const { return DrawColorWith(CanvasGroup::EffectiveAlpha(gameObject())); }

Color Graphic::DrawColorWith(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void Graphic::Paint(UIPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (rt) PaintAt(painter, {rt, rt->rect(), CanvasGroup::EffectiveAlpha(gameObject())});
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  return rt && HitTestBox(screen, *rt, rt->rect());
}

bool Graphic::HitTestBox(Vec2 screen, const RectTransform& rt, const Rect& box) const {
  if (!rt.ContainsScreenPoint(screen, box)) return false;
  Rect clip;
  // The clip box counts only when the call returns true; otherwise the element's own box decides.
  if (RectMask2D::ClipRectFor(gameObject(), clip) && !clip.Contains(screen)) return false;
  return true;
}

}  // namespace engine::ui
