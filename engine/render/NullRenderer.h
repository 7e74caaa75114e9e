// A renderer that draws nothing, for tests that run the whole loop without pixels. It counts
// what it was asked so tests can tell that drawing happened.
#pragma once

#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer : public IRenderer {
 public:
  explicit NullRenderer(ScreenSize size = {1280, 720}) : size_(size) {}

  void SetOutputSize(ScreenSize size) { size_ = size; }
  ScreenSize outputSize() const override { return size_; }
  void Clear(Color) override { ++clears; }
  void DrawTriangles(const std::shared_ptr<const Image>&, std::span<const Vertex>, std::span<const int> indices,
                     BlendMode) override {
    ++drawCalls;
    triangles += static_cast<int>(indices.size() / 3);
  }
  void BeginBlurLayer() override { ++blurLayers; }
  void EndBlurLayer(float) override {}
  bool ReadPixels(Image& out) override {
    out.Resize(size_.width, size_.height);
    return true;
  }
  void Present() override { ++presents; }

  int clears = 0;
  int drawCalls = 0;
  int triangles = 0;
  int blurLayers = 0;
  int presents = 0;

 private:
  ScreenSize size_;
};

}  // namespace engine
