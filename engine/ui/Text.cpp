#include "engine/ui/Text.h"

#include "engine/ui/UIPainter.h"

namespace engine::ui {

void Text::Paint(UIPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Quad q = ScreenQuad(*rt);
  TextStyle style;
  style.fontSizePx = fontSize * q.unitScale;
  style.bold = bold;
  style.wrap = wrap;
  style.alignment = alignment;
  style.color = drawColor();
  if (style.color.a <= 0 || style.fontSizePx < 1) return;
  painter.DrawText(text, q, style);
}

}  // namespace engine::ui
