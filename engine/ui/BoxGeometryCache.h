// Rounded boxes already cut into triangles, kept from one frame's drawing to the next by
// everything their triangles depend on (the quad on screen, colour, radius, rim width and clip
// box), so an interface that stands still is not tessellated again every frame. What one
// drawing and the one before it did not use is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/ui/DrawingCache.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Quad;

struct BoxGeometry {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};
// Every input of the tessellation, bit for bit.
using BoxGeometryKey = std::array<uint32_t, 19>;
struct BoxGeometryKeyHash {
  size_t operator()(const BoxGeometryKey& k) const;
};

class BoxGeometryCache : public DrawingCache<BoxGeometryKey, BoxGeometry, BoxGeometryKeyHash> {
 public:
  using Geometry = BoxGeometry;
  using Key = BoxGeometryKey;
  static Key MakeKey(const Quad& q, Color c, float radius, float stroke, const std::optional<Rect>& clip);
};

}  // namespace engine::ui
