/*
 * Paints a label with its font size turned from canvas units into pixels (36 at a unit scale of
 * 0.5 gives 18), skipping text that is empty, fully transparent or under one pixel.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UIPainter.h"

namespace engine::ui {

void Text::PaintAt(UIPainter& painter, const PaintPlace& place) const {
  if (text.empty()) return;
  Quad q = ScreenQuad(*place.rectTransform, place.box);
  TextStyle style;
  style.fontSizePx = fontSize * q.unitScale;
  style.bold = bold;
  style.wrap = wrap;
  style.alignment = alignment;
  style.color = DrawColorWith(place.groupAlpha);
  if (style.color.a <= 0 || style.fontSizePx < 1) return;
  painter.DrawText(text, q, style);
}

}  // namespace engine::ui
