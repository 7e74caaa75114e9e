// Stands between the frame's drawing and the device and joins draws in a row that use the same
// texture and blend into one call. Renderers draw in sorting order, dolls share their parts'
// orders and the pictures of one sprite sheet share its texture, so a crowd of sprites reaches the
// device as a few calls, not one per sprite. Triangles keep their order, so the picture is the same.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/IRenderer.h"

namespace engine {

class DrawBatcher : public IRenderer {
 public:
  explicit DrawBatcher(IRenderer* device = nullptr) : device_(device) {}
  ~DrawBatcher() override { Flush(); }
  DrawBatcher(const DrawBatcher&) = delete;
  DrawBatcher& operator=(const DrawBatcher&) = delete;

  // Flushes to the old device first.
  void SetDevice(IRenderer* device);
  IRenderer* device() const { return device_; }

  ScreenSize outputSize() const override { return device_ ? device_->outputSize() : ScreenSize{}; }
  void Clear(Color color) override;
  void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend) override;
  // Added without checking the indices one by one: a quad's are known to be good.
  void DrawQuads(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                 BlendMode blend) override;
  void BeginBlurLayer() override;
  void EndBlurLayer(float radius) override;
  bool ReadPixels(Image& out) override;
  void Present() override;

  // Hands what is held to the device.
  void Flush();

  // Draws asked for and calls made on the device, counted until ResetCounts.
  int drawsReceived() const { return received_; }
  int callsMade() const { return made_; }
  void ResetCounts() { received_ = made_ = 0; }

 protected:
  void DrawQuadVertices(const std::shared_ptr<const Image>& texture, const Vertex (&vertices)[4],
                        BlendMode blend) override;

 private:
  // Starts a new batch when the texture or blend differs from the one held.
  void Join(const std::shared_ptr<const Image>& texture, BlendMode blend);
  void AddQuads(const Vertex* vertices, size_t quads);
  IRenderer* device_;
  std::shared_ptr<const Image> texture_;
  BlendMode blend_ = BlendMode::Alpha;
  // Kept from frame to frame so a frame's draws allocate nothing.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int received_ = 0;
  int made_ = 0;
};

}  // namespace engine
