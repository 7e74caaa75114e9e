#include "engine/render/DrawBatcher.h"

namespace engine {

void DrawBatcher::SetDevice(IRenderer* device) {
  if (device == device_) return;
  Flush();
  device_ = device;
}

void DrawBatcher::Clear(Color color) {
  Flush();
  if (device_) device_->Clear(color);
}

void DrawBatcher::DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  // What the device would refuse is dropped here, so it does not break a batch in two.
  if (vertices.empty() || indices.size() < 3) return;
  // Whole triangles only, as a device draws them; a draw with an index past its vertices is
  // refused whole, as a device would, and must not spoil the batch it would join.
  size_t count = indices.size() / 3 * 3;
  for (size_t i = 0; i < count; ++i) {
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) return;
  }
  Join(texture, blend);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  size_t first = indices_.size();
  indices_.resize(first + count);
  int* out = indices_.data() + first;
  for (size_t i = 0; i < count; ++i) out[i] = indices[i] + base;
}

void DrawBatcher::DrawQuadVertices(const std::shared_ptr<const Image>& texture, const Vertex (&vertices)[4],
                                   BlendMode blend) {
  Join(texture, blend);
  AddQuads(vertices, 1);
}

void DrawBatcher::DrawQuads(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                            BlendMode blend) {
  // As DrawTriangles: nothing to draw is dropped, and only whole quads are drawn.
  size_t quads = vertices.size() / 4;
  if (quads == 0) return;
  Join(texture, blend);
  AddQuads(vertices.data(), quads);
}

void DrawBatcher::AddQuads(const Vertex* vertices, size_t quads) {
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + quads * 4);
  size_t first = indices_.size();
  indices_.resize(first + quads * 6);
  int* out = indices_.data() + first;
  for (size_t q = 0; q < quads; ++q, base += 4, out += 6) {
    for (int i = 0; i < 6; ++i) out[i] = kQuadIndices[i] + base;
  }
}

void DrawBatcher::Join(const std::shared_ptr<const Image>& texture, BlendMode blend) {
  ++received_;
  if (!indices_.empty() && (texture.get() != texture_.get() || blend != blend_)) Flush();
  if (indices_.empty()) {
    texture_ = texture;
    blend_ = blend;
  }
}

void DrawBatcher::Flush() {
  if (indices_.empty()) return;
  if (device_) {
    device_->DrawTriangles(texture_, vertices_, indices_, blend_);
    ++made_;
  }
  vertices_.clear();
  indices_.clear();
  texture_.reset();
}

void DrawBatcher::BeginBlurLayer() {
  Flush();
  if (device_) device_->BeginBlurLayer();
}

void DrawBatcher::EndBlurLayer(float radius) {
  Flush();
  if (device_) device_->EndBlurLayer(radius);
}

bool DrawBatcher::ReadPixels(Image& out) {
  Flush();
  return device_ && device_->ReadPixels(out);
}

void DrawBatcher::Present() {
  Flush();
  if (device_) device_->Present();
}

}  // namespace engine
