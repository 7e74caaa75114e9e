/*
 * Holds the upkeep of run-time meshes and draws them. Drawing checks the indices, moves each
 * vertex through the object's matrix to the screen, tints it, and sends the whole mesh as one
 * draw.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/IRenderer.h"

namespace engine {

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds_ = {};
}

// Every index must name a vertex and the count must be a multiple of three; an empty list passes.
bool Mesh::Valid() const {
  for (int i : triangles) {
    if (i < 0 || i >= vertexCount()) return false;
  }
  return triangles.size() % 3 == 0;
}

// Bounds are not updated when vertices change, so call this afterwards.
void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  bounds_ = Bounds(vertices[0], {0, 0, 0});
  for (const Vec3& v : vertices) bounds_.Encapsulate(v);
}

Bounds MeshRenderer::bounds() const {
  if (!mesh || mesh->vertices.empty()) return Renderer::bounds();
  Mat4 m = transform().localToWorldMatrix();
  Bounds b(m.MultiplyPoint(mesh->vertices[0]), {0, 0, 0});
  // Transforms every vertex instead of the stored box, so the result fits a rotated mesh and needs
  // no RecalculateBounds.
  for (const Vec3& v : mesh->vertices) b.Encapsulate(m.MultiplyPoint(v));
  return b;
}

void MeshRenderer::Draw(const RenderContext& ctx) {
  if (!mesh || mesh->triangles.empty()) return;
  if (!mesh->Valid()) {
    // One flag for all mesh renderers: only the first bad mesh is logged, though each is skipped
    // whole.
    static bool reported = false;
    if (!reported) Log::Write(LogLevel::Error, "Mesh of " + gameObject().name() + " has triangles outside its vertices");
    reported = true;
    return;
  }
  Mat4 m = transform().localToWorldMatrix();
  std::vector<Vertex> verts(mesh->vertices.size());
  // The sprite may be part of a larger texture, so mesh coordinates 0..1 are mapped into its own
  // range.
  Vec2 uvMin = texture ? texture->uvMin() : Vec2{0, 0}, uvMax = texture ? texture->uvMax() : Vec2{1, 1};
  for (size_t i = 0; i < verts.size(); ++i) {
    Vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vec2{};
    Color c = i < mesh->colors.size() ? mesh->colors[i] : Color{1, 1, 1, 1};
    // Mesh texture coordinates have v up, as the host's do; images have their top row first.
    verts[i] = {ctx.ToScreen(m.MultiplyPoint(mesh->vertices[i])),
                {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a},
                {Lerp(uvMin.x, uvMax.x, uv.x), Lerp(uvMax.y, uvMin.y, uv.y)}};
  }
  BlendMode blend = activeMaterial().rule() == MaterialRule::Additive ? BlendMode::Additive : BlendMode::Alpha;
  ctx.out.DrawTriangles(texture ? texture->texture : nullptr, verts, mesh->triangles, blend);
}

}  // namespace engine
