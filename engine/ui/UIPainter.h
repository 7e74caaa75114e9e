// What the interface asks of a renderer. Everything is in screen pixels, origin lower-left,
// y up; a quad's corners come lower-left, upper-left, upper-right, lower-right, so a turned
// or scaled element arrives already turned and scaled.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

struct Quad {
  Vec2 p[4];
  // Pixels per local unit (the mean of both axes), for radii, line widths and font sizes.
  float unitScale = 1;
};

struct TextStyle {
  float fontSizePx = 36;
  bool bold = false;
  bool wrap = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color color;
};

class UIPainter {
 public:
  virtual ~UIPainter() = default;
  // Clips what follows to a screen box; nullptr clips to the screen.
  virtual void SetClip(const Rect* screenClip) = 0;
  virtual void FillRect(const Quad& q, Color c, float cornerRadiusPx) = 0;
  // An outline of the given width drawn inside the quad's edge.
  virtual void StrokeRect(const Quad& q, Color c, float widthPx, float cornerRadiusPx) = 0;
  virtual void DrawSprite(const Sprite& sprite, const Quad& q, Color c, bool preserveAspect) = 0;
  virtual void DrawText(const std::string& text, const Quad& box, const TextStyle& style) = 0;
};

// The element's box as a quad on screen, grown on every side by `inflate` of its own units.
Quad ScreenQuad(const RectTransform& rt, float inflate = 0);
// The same with the box (`rt.rect()`) already worked out.
Quad ScreenQuad(const RectTransform& rt, const Rect& box, float inflate = 0);

}  // namespace engine::ui
