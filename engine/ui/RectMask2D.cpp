/*
 * Reduces a mask's corners to an upright screen box and intersects those boxes up the parent
 * chain, so nested masks clip to their common area.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

Rect RectMask2D::screenRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Vec3 c[4];
  rt->GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The walk starts at the parent, so a mask on the object itself does not clip it. `out` is left
// untouched when the result is false.
bool RectMask2D::ClipRectFor(const GameObject& o, Rect& out) {
  bool any = false;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    auto* m = t->gameObject().GetComponent<RectMask2D>();
    if (!m || !m->enabled()) continue;
    Rect r = m->screenRect();
    if (!any) {
      out = r;
      any = true;
      continue;
    }
    out = Narrow(out, r);
  }
  return any;
}

Rect RectMask2D::Narrow(const Rect& out, const Rect& r) {
  float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
  float x1 = std::min(out.x + out.width, r.x + r.width), y1 = std::min(out.y + out.height, r.y + r.height);
  // Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10; the width becomes 0, not -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine::ui
