#include "engine/ui/Image.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIPainter.h"

namespace engine::ui {

void Image::Paint(UIPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Quad q = ScreenQuad(*rt);
  Color c = drawColor();
  float radius = cornerRadius * q.unitScale;
  if (c.a > 0) {
    if (sprite.empty()) painter.FillRect(q, c, radius);
    else painter.DrawSprite(sprite, q, c, preserveAspect);
  }
  if (outlineWidth > 0) {
    // The outline fades with the element but keeps its own colour.
    Color o = outlineColor;
    o.a *= tint().a * CanvasGroup::EffectiveAlpha(gameObject());
    if (o.a > 0) painter.StrokeRect(q, o, outlineWidth * q.unitScale, radius);
  }
}

}  // namespace engine::ui
