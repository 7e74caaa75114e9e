// Draws triangles into a frame in memory on this core, for the offscreen renderer: the pictures
// SDL's software renderer makes (textures filtered linearly, straight alpha, SDL's blend rules),
// several times faster. Upright quads are scaled copies that pass over rows and columns with
// nothing to draw and store opaque pixels without blending, and a large one drawn the same way
// as the frame before (a backdrop while the view stands still) is copied from its scaled pixels
// kept from then; other triangles are filled span by span with colours and texture coordinates
// stepped across the row.
//
// The frame is `width` × `height` pixels, top row first, y down; textures are the Images drawn,
// read in place while a call draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"

namespace engine {

class SoftwareRasterizer {
 public:
  SoftwareRasterizer(int width, int height);

  ScreenSize size() const { return {width_, height_}; }
  void Clear(Color color);
  // Positions in pixels with y down (already flipped from the renderer's y up).
  void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, BlendMode blend);
  void BeginBlurLayer();
  void EndBlurLayer(float radius);
  // The frame, top row first, opaque.
  void ReadPixels(Image& out) const;

  // What is remembered of each texture drawn (which of its rows and columns show anything) is
  // dropped here once the texture's last owner lets it go, and scaled pictures not drawn for a
  // few frames. Clearing the frame ends one too.
  void EndFrame();
  size_t cachedTextureCount() const { return textures_.size(); }
  size_t scaledPictureCount() const { return scaled_.size(); }
  size_t keptDrawCount() const { return keptDraws_.size(); }

  // The columns of each texture row that are not wholly transparent.
  struct TextureRows {
    std::weak_ptr<const Image> image;
    uint64_t version = 0;
    std::vector<int32_t> first;  // first column with alpha in the row, width when none
    std::vector<int32_t> last;   // last such column, -1 when none
  };

  // A colour multiplying texels, as factors 0..256 per channel.
  struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool white() const { return (r & g & b & a) == 256; }
  };

 private:
  struct UprightQuad {
    float x0, y0, x1, y1;  // the box, y down
    float u0, u1;          // texture coordinates at x0 and x1
    float v0, v1;          // at y0 and y1
    Color color;
  };
  static bool AsUpright(const Vertex quad[4], UprightQuad& out);
  const TextureRows* RowsFor(const std::shared_ptr<const Image>& image);
  void DrawUprightQuad(const Image* texture, const TextureRows* rows, const UprightQuad& quad, BlendMode blend);
  // Samples the texture for the pixels [px0, px1) × [py0, py1) of the quad, handing each row's
  // run that shows anything to `put(place, samples, count)`, its place in `out` (pixel px0, py0
  // first, rows `stride` apart).
  template <class PutRun>
  static void SampleUpright(const Image* texture, const TextureRows& rows, const UprightQuad& quad, Tint tint,
                            int px0, int px1, int py0, int py1, uint32_t* out, size_t stride, PutRun put);
  void DrawTriangle(const Image* texture, const Vertex& a, const Vertex& b, const Vertex& c, BlendMode blend);

  int width_;
  int height_;
  std::vector<uint32_t> frame_;
  std::vector<uint32_t> layer_;  // the blurred layer being drawn
  uint32_t* target_;
  std::unordered_map<uint64_t, TextureRows> textures_;

  // Pixels drawn once and kept, with the runs of each row that show anything: opaque runs are
  // copied, partly transparent ones blended, the rest skipped.
  struct Rect {
    int x0, y0, x1, y1;
    constexpr bool operator==(const Rect&) const = default;
  };
  struct KeptPixels {
    uint64_t texture = 0, version = 0;
    Rect rect;
    BlendMode blend = BlendMode::Alpha;
    uint64_t lastUsed = 0;
    std::vector<uint32_t> pixels;  // empty until drawn the same way twice; added light when additive
    struct Run {
      int32_t start, length;
      bool opaque;
    };
    std::vector<Run> runs;
    std::vector<int32_t> rowRuns;  // runs of row y: rowRuns[y] up to rowRuns[y + 1]
  };
  // A large upright picture as it was last drawn: where, and its pixels sampled and tinted.
  struct ScaledQuad : KeptPixels {
    UprightQuad quad;
  };
  // A draw of many triangles or a large area (an interface panel, a turned piece of scenery) as
  // it was last given, and the picture it made on a transparent ground.
  struct KeptDraw : KeptPixels {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  // Finds the runs of freshly drawn pixels.
  static void FindRuns(KeptPixels& kept);
  void DrawKept(const KeptPixels& kept);
  void DrawTrianglesNow(const Image* texture, const TextureRows* rows, std::span<const Vertex> vertices,
                        std::span<const int> indices, BlendMode blend);

  static constexpr int64_t kCachedQuadArea = 128 * 128;
  static constexpr uint64_t kScaledQuadFrames = 4;
  static constexpr int kKeptDrawTriangles = 64;
  std::vector<ScaledQuad> scaled_;
  std::vector<KeptDraw> keptDraws_;
  uint64_t frameCount_ = 0;
  // While a kept draw is made: drawing goes to `scratch_`, a transparent frame, composing.
  bool composing_ = false;
  std::vector<uint32_t> scratch_;
};

}  // namespace engine
