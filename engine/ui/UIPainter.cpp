/*
 * Turns an element's local box into the four screen corners a painter draws, carrying the
 * element's turn and scale along through its transform.
 */
#include "engine/ui/UIPainter.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine::ui {

Quad ScreenQuad(const RectTransform& rt, float inflate) { return ScreenQuad(rt, rt.rect(), inflate); }

Quad ScreenQuad(const RectTransform& rt, const Rect& box, float inflate) {
  Rect r = box;
  r = {r.x - inflate, r.y - inflate, r.width + 2 * inflate, r.height + 2 * inflate};
  const Transform& t = rt.transform();
  Vec3 c[4] = {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
               t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
  Quad q;
  for (int i = 0; i < 4; ++i) q.p[i] = {c[i].x, c[i].y};
  Vec3 s = rt.transform().lossyScale();
  // Geometric mean of both axes: scales 2 and 8 give 4. fabs keeps the root real when one axis is
  // mirrored.
  q.unitScale = std::sqrt(std::fabs(s.x * s.y));
  return q;
}

}  // namespace engine::ui
