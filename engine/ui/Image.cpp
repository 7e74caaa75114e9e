/*
 * Paints a sprite or plain box with an optional outline, and narrows the pointer test to the
 * rounded shape.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIPainter.h"

namespace engine::ui {

bool Image::HitTestBox(Vec2 screen, const RectTransform& rt, const Rect& box) const {
  if (!Graphic::HitTestBox(screen, rt, box)) return false;
  if (cornerRadius <= 0 || sprite) return true;
  const Rect& r = box;
  Vec2 p = rt.ScreenToLocal(screen);
  // A radius cannot pass half the shorter side: 30 on a 100x40 box becomes 20.
  float radius = std::min(cornerRadius, std::min(r.width, r.height) * 0.5f);
  // Distance past the straight part of the nearest corner.
  float dx = std::max({r.x + radius - p.x, p.x - (r.x + r.width - radius), 0.0f});
  // With that box at the origin, the point (4, 4) gives dx = dy = 16, and 512 > 400 is a miss.
  float dy = std::max({r.y + radius - p.y, p.y - (r.y + r.height - radius), 0.0f});
  return dx * dx + dy * dy <= radius * radius;
}

void Image::PaintAt(UIPainter& painter, const PaintPlace& place) const {
  Quad q = ScreenQuad(*place.rectTransform, place.box);
  Color c = DrawColorWith(place.groupAlpha);
  float radius = cornerRadius * q.unitScale;
  if (c.a > 0) {
    if (!sprite) painter.FillRect(q, c, radius);
    else painter.DrawSprite(*sprite, q, c, preserveAspect);
  }
  if (outlineWidth > 0) {
    // The outline fades with the element but keeps its own colour.
    Color o = outlineColor;
    // The fill's own alpha is left out, so a box with a transparent colour can still show its
    // outline.
    o.a *= tint().a * place.groupAlpha;
    if (o.a > 0) painter.StrokeRect(q, o, outlineWidth * q.unitScale, radius);
  }
}

}  // namespace engine::ui
