#include "engine/render/IRenderer.h"

namespace engine {

void IRenderer::DrawQuad(const std::shared_ptr<const Image>& texture, const Vec2 corners[4], Color color,
                         BlendMode blend, Vec2 uvMin, Vec2 uvMax) {
  // Bottom rows of the quad take the texture's bottom rows, which sit at large v.
  const Vertex v[4] = {{corners[0], color, {uvMin.x, uvMax.y}},
                       {corners[1], color, {uvMax.x, uvMax.y}},
                       {corners[2], color, {uvMax.x, uvMin.y}},
                       {corners[3], color, {uvMin.x, uvMin.y}}};
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIdx, blend);
}

void IRenderer::FillRect(Vec2 min, Vec2 max, Color color, BlendMode blend) {
  const Vec2 c[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  DrawQuad(nullptr, c, color, blend);
}

}  // namespace engine
