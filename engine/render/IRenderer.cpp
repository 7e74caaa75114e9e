#include "engine/render/IRenderer.h"

#include <vector>

namespace engine {

void IRenderer::DrawQuad(const std::shared_ptr<const Image>& texture, const Vec2 corners[4], Color color,
                         BlendMode blend, Vec2 uvMin, Vec2 uvMax) {
  // Bottom rows of the quad take the texture's bottom rows, which sit at large v.
  const Vertex v[4] = {{corners[0], color, {uvMin.x, uvMax.y}},
                       {corners[1], color, {uvMax.x, uvMax.y}},
                       {corners[2], color, {uvMax.x, uvMin.y}},
                       {corners[3], color, {uvMin.x, uvMin.y}}};
  DrawQuadVertices(texture, v, blend);
}

void IRenderer::DrawQuadVertices(const std::shared_ptr<const Image>& texture, const Vertex (&vertices)[4],
                                 BlendMode blend) {
  DrawTriangles(texture, vertices, kQuadIndices, blend);
}

void IRenderer::FillRect(Vec2 min, Vec2 max, Color color, BlendMode blend) {
  const Vec2 c[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  DrawQuad(nullptr, c, color, blend);
}

void IRenderer::DrawQuads(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                          BlendMode blend) {
  // The same indices for every draw of as many quads, so they are kept and only ever added to.
  thread_local std::vector<int> indices;
  size_t quads = vertices.size() / 4;
  for (size_t q = indices.size() / 6; q < quads; ++q) {
    for (int i : kQuadIndices) indices.push_back(static_cast<int>(q * 4) + i);
  }
  DrawTriangles(texture, vertices.first(quads * 4), std::span<const int>(indices.data(), quads * 6), blend);
}

}  // namespace engine
