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
  k[i++] = clip ? 1 : 0;
  Rect r = clip.value_or(Rect{});
  put(r.x);
  put(r.y);
  put(r.width);
  put(r.height);
  return k;
}

size_t BoxGeometryCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t v : k) h = (h ^ v) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

void BoxGeometryCache::BeginDrawing() {
  previous_.swap(current_);
  current_.clear();
}

const BoxGeometryCache::Geometry* BoxGeometryCache::Find(const Key& key) {
  if (auto it = current_.find(key); it != current_.end()) return &it->second;
  auto node = previous_.extract(key);
  if (node.empty()) return nullptr;
  return &current_.insert(std::move(node)).position->second;
}

const BoxGeometryCache::Geometry& BoxGeometryCache::Keep(const Key& key, Geometry geometry) {
  return current_.insert_or_assign(key, std::move(geometry)).first->second;
}

}  // namespace engine::ui
