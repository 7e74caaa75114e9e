// Clips the drawing and the pointer hits of everything beneath to this element's box.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class RectMask2D : public Component {
 public:
  // The box in screen pixels, as the axis-aligned bounds of its corners.
  Rect screenRect() const;

  // The intersection of every enabled mask from the object up; false if there is none.
  static bool ClipRectFor(const GameObject& o, Rect& out);
  // The part of `inner` also inside `outer`, as ClipRectFor narrows its box at each mask.
  static Rect Narrow(const Rect& inner, const Rect& outer);
};

}  // namespace engine::ui
