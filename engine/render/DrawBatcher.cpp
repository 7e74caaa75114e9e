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
  ++received_;
  if (!indices_.empty() && (texture.get() != texture_.get() || blend != blend_)) Flush();
  if (indices_.empty()) {
    texture_ = texture;
    blend_ = blend;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (size_t i = 0; i < count; ++i) indices_.push_back(indices[i] + base);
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
