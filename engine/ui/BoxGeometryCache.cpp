/*
 * Packs the inputs of a box's triangles into a fixed array of words and hashes that array, so the
 * cache matches boxes by exact bits.
 */
#include "engine/ui/BoxGeometryCache.h"

#include <bit>

#include "engine/ui/UIPainter.h"

namespace engine::ui {

BoxGeometryCache::Key BoxGeometryCache::MakeKey(const Quad& q, Color c, float radius, float stroke,
                                                const std::optional<Rect>& clip) {
  Key k{};
  size_t i = 0;
  auto put = [&](float v) { k[i++] = std::bit_cast<uint32_t>(v); };
  for (const Vec2& p : q.p) {
    put(p.x);
    put(p.y);
  }
  put(c.r);
  put(c.g);
  put(c.b);
  put(c.a);
  put(radius);
  put(stroke);
  // The flag tells no clip from a clip equal to a default Rect, as both fill the last four words
  // alike.
  k[i++] = clip ? 1 : 0;
  Rect r = clip.value_or(Rect{});
  put(r.x);
  put(r.y);
  put(r.width);
  put(r.height);
  return k;
}

size_t BoxGeometryKeyHash::operator()(const BoxGeometryKey& k) const {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t v : k) h = (h ^ v) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace engine::ui
