// Rounded boxes already cut into triangles, kept from one frame's drawing to the next by
// everything their triangles depend on (the quad on screen, colour, radius, rim width and clip
// box), so an interface that stands still is not tessellated again every frame. What one
// drawing and the one before it did not use is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Quad;

class BoxGeometryCache {
 public:
  struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  // Every input of the tessellation, bit for bit.
  using Key = std::array<uint32_t, 19>;
  static Key MakeKey(const Quad& q, Color c, float radius, float stroke, const std::optional<Rect>& clip);

  // Starts a drawing: the boxes only the drawing before last used are let go.
  void BeginDrawing();
  // The triangles kept for the key, or null.
  const Geometry* Find(const Key& key);
  const Geometry& Keep(const Key& key, Geometry geometry);
  size_t size() const { return current_.size() + previous_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  using Map = std::unordered_map<Key, Geometry, KeyHash>;
  Map current_, previous_;
};

}  // namespace engine::ui
