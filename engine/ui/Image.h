// A picture or a plain coloured box: a sprite by name tinted by the colour, or, without a
// sprite, the colour itself, with optionally rounded corners and an outline.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // none: a plain box
  float cornerRadius = 0;    // in canvas units; plain boxes only
  float outlineWidth = 0;    // in canvas units, drawn inside the box
  Color outlineColor{0, 0, 0, 0};
  bool preserveAspect = false;  // fit the sprite inside the box without stretching it

  static void DeclareFields(Fields<Image>& f);

  // A rounded box is hit only inside its rounded corners, as it is drawn.
  bool HitTestBox(Vec2 screen, const RectTransform& rt, const Rect& box) const override;
  void PaintAt(UIPainter& painter, const PaintPlace& place) const override;
};

}  // namespace engine::ui
