// What drawing needs from a graphics device. Everything is in screen pixels of the drawable
// area with the origin at the bottom left and y up, the same pixels the input layer reports.
//
// Textures are plain Images; a renderer uploads each the first time it is drawn and again
// whenever its version changes, and forgets it once the last owner lets go.
#pragma once

#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Vertex {
  Vec2 position;  // screen pixels
  Color color;    // multiplies the texture
  Vec2 uv;        // 0..1 over the texture, v = 0 at the image's top row
};

enum class BlendMode { Alpha, Additive, Multiply };

struct ScreenSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const ScreenSize&) const = default;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  virtual ScreenSize outputSize() const = 0;
  virtual void Clear(Color color) = 0;
  // Triangles, three indices each; a null texture draws plain vertex colours.
  virtual void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;
  // Everything drawn between BeginBlurLayer and EndBlurLayer shows blurred by about `radius`
  // pixels, for the world behind menus. Layers do not nest.
  virtual void BeginBlurLayer() = 0;
  virtual void EndBlurLayer(float radius) = 0;
  // The frame as drawn so far, top row first.
  virtual bool ReadPixels(Image& out) = 0;
  virtual void Present() = 0;

  // A quad from four corners given counter-clockwise from the bottom left, with the whole texture.
  void DrawQuad(const std::shared_ptr<const Image>& texture, const Vec2 corners[4], Color color,
                BlendMode blend = BlendMode::Alpha, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  void FillRect(Vec2 min, Vec2 max, Color color, BlendMode blend = BlendMode::Alpha);
  // Quads of four vertices each, laid as DrawQuad lays them (bottom left, bottom right, top
  // right, top left), all drawn as one draw; a device may take them without an index list.
  virtual void DrawQuads(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                         BlendMode blend);

 protected:
  // Where DrawQuad ends: the quad's four vertices as two triangles, (0, 1, 2) and (0, 2, 3).
  // A device that takes quads more cheaply than triangles of any shape may draw them itself,
  // to the same effect.
  virtual void DrawQuadVertices(const std::shared_ptr<const Image>& texture, const Vertex (&vertices)[4],
                                BlendMode blend);
  static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
};

}  // namespace engine
