// A triangle mesh built at run time, drawn in its object's space with an optional texture.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;          // one per vertex, or empty (all 0)
  std::vector<Color> colors;     // one per vertex, or empty (all white)
  std::vector<int> triangles;    // three vertex indices each

  void Clear();
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); }
  void SetUVs(std::vector<Vec2> u) { uv = std::move(u); }
  void SetTriangles(std::vector<int> t) { triangles = std::move(t); }
  // Indices outside the vertices are dropped with one logged error.
  bool Valid() const;
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

 private:
  Bounds bounds_;
};

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::shared_ptr<Sprite> texture;  // none: vertex colours only
  Color color{1, 1, 1, 1};

  Bounds bounds() const override;
  void Draw(const RenderContext& ctx) override;

  static void DeclareFields(Fields<MeshRenderer>& f);
};

}  // namespace engine
