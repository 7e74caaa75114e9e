/*
 * Checks the pixels and triangles that RenderPainter sends to a renderer. One test paints into a
 * small offscreen SdlRenderer and reads the picture back; the others use a recording renderer that
 * draws nothing and keeps the quads or triangles of each call. The cache tests paint every variant
 * twice with caches that outlive the painter, and compare with what a new painter without caches
 * sends. Throughout, y runs upward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Text.h"
#include "engine/ui/RenderPainter.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Paint first, then Read, then At: At looks at the copy in frame and knows nothing painted since
// the last Read. out precedes painter, which is built on it.
struct Canvas64 {
  std::unique_ptr<SdlRenderer> out = SdlRenderer::Offscreen(120, 80);
  RenderPainter painter{*out};
  Image frame;
  Canvas64() { out->Clear({0, 0, 0, 1}); }
  Image& Read() {
    EXPECT_TRUE(out->ReadPixels(frame));
    return frame;
  }
  // Image rows count from the top, so on this 80-pixel frame yUp 10 is row 69. Red alone gives the
  // coverage because the test paints white on black.
  int At(int x, int yUp) const { return frame.At(x, frame.height() - 1 - yUp).r; }
};

Quad Box(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, 1}; }

TEST(RenderPainter, RoundedBoxesAreWholeAndSymmetricWithSoftCornersAndHardEdges) {
  Canvas64 c;
  c.painter.FillRect(Box(10, 10, 110, 70), {1, 1, 1, 1}, 16);
  c.Read();
  // The covered area is the box less its four cut corners, the curves' smoothing adding and
  // taking about as much as it should (renderers place it a fraction of a pixel apart).
  float covered = 0;
  for (int y = 5; y < 75; ++y) {
    for (int x = 5; x < 115; ++x) covered += c.At(x, y) / 255.0f;
  }
  // A square of side 16 less its quarter disc is about 55 pixels; four of them leave some 5780 of
  // the 6000 covered.
  const float corner = 16 * 16 * (1 - 3.14159f / 4);
  EXPECT_NEAR(covered, 100 * 60 - 4 * corner, 8.0f);
  EXPECT_EQ(c.At(60, 10), 255) << "straight edges fill their last pixel";
  EXPECT_EQ(c.At(60, 9), 0);
  EXPECT_EQ(c.At(10, 10), 0) << "the corner is cut";
  for (int y = 26; y < 54; ++y) {
    EXPECT_EQ(c.At(10, y), 255) << "left edge at " << y;
    EXPECT_EQ(c.At(9, y), 0) << "left edge at " << y;
  }
  // Each pixel's centre is 9.5 from its curve's centre on both axes, about 13.4 in a straight
  // line, so it lies within the radius of 16.
  for (Vec2 inCorner : {Vec2{16, 16}, Vec2{103, 16}, Vec2{103, 63}, Vec2{16, 63}}) {
    EXPECT_EQ(c.At(static_cast<int>(inCorner.x), static_cast<int>(inCorner.y)), 255) << "every corner is filled";
  }
  int partial = 0;
  for (int i = 0; i < 16; ++i) partial += c.At(10 + i, 10 + (16 - i) / 3) > 10 && c.At(10 + i, 10 + (16 - i) / 3) < 245;
  EXPECT_GT(partial, 0) << "the curve is anti-aliased";
}

// Keeps the quads it is asked to draw.
class QuadLog : public IRenderer {
 public:
  struct Drawn {
    bool textured;
    Vec2 min, max;
    int textureHeight = 0;
  };
  std::vector<Drawn> drawn;
  ScreenSize outputSize() const override { return {1000, 1000}; }
  void Clear(Color) override {}
  void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> v, std::span<const int>,
                     BlendMode) override {
    // The extents grow from the first vertex, so a call must bring at least one; growing from zero
    // would drag min down to the origin.
    Drawn d{texture != nullptr, v[0].position, v[0].position, texture ? texture->height() : 0};
    for (const Vertex& x : v) {
      d.min = {std::min(d.min.x, x.position.x), std::min(d.min.y, x.position.y)};
      d.max = {std::max(d.max.x, x.position.x), std::max(d.max.y, x.position.y)};
    }
    drawn.push_back(d);
  }
  void BeginBlurLayer() override {}
  void EndBlurLayer(float) override {}
  bool ReadPixels(Image&) override { return false; }
  void Present() override {}
};

TEST(RenderPainter, AShapeSpriteIsDrawnPixelForPixelAtTheSizeItShows) {
  ShapeDesc d;
  d.kind = ShapeKind::Circle;
  d.size = {1, 1};
  d.pixelsPerUnit = 160;
  auto disc = RasterizeShape(d);
  QuadLog log;
  RenderPainter painter(log);
  // The disc must stay round in a 60 x 40 box, so the shorter side decides: 40 x 40, centred on x
  // = 130.4 before it moves to whole pixels, hence the tolerance of 1 below.
  painter.DrawSprite(*disc, Box(100.4f, 50.3f, 160.4f, 90.3f), {1, 1, 1, 1}, true);
  ASSERT_EQ(log.drawn.size(), 1u);
  const auto& drawn = log.drawn[0];
  EXPECT_EQ(drawn.textureHeight, 40) << "drawn again for the 40 pixels it fits in";
  EXPECT_EQ(drawn.max.y - drawn.min.y, 40);
  EXPECT_EQ(drawn.max.x - drawn.min.x, 40);
  EXPECT_EQ(drawn.min.x, std::round(drawn.min.x)) << "on whole pixels";
  EXPECT_EQ(drawn.min.y, std::round(drawn.min.y));
  EXPECT_NEAR((drawn.min.x + drawn.max.x) / 2, 130, 1) << "centred in its box";

  // An image has nothing to draw again: it is scaled into the box.
  log.drawn.clear();
  // A copy, so that dropping the shape leaves disc as it is. Without a shape the painter uses the
  // raster it was given, 164 pixels tall, and makes none at the shown size.
  Sprite image = *disc;
  image.shape = nullptr;
  painter.DrawSprite(image, Box(100, 50, 160, 90), {1, 1, 1, 1}, true);
  ASSERT_EQ(log.drawn.size(), 1u);
  EXPECT_EQ(log.drawn[0].textureHeight, 164);
}

TEST(RenderPainter, WrappedTextBreaksBetweenWordsAndSitsOnWholePixels) {
  ASSERT_TRUE(engine::Text::Available());
  QuadLog log;
  RenderPainter painter(log);
  TextStyle style;
  style.fontSizePx = 20;
  style.wrap = true;
  style.alignment = TextAnchor::UpperLeft;
  // Measured with the font at hand, so the test need not know its metrics: in 2.5 times this width
  // a second word fits and a third does not.
  float oneWord = engine::Text::Measure("wrapped", 20).x;
  Quad box = Box(100.3f, 100.2f, 100.3f + oneWord * 2.5f, 300.2f);
  painter.DrawText("wrapped words wrapped words", box, style);
  ASSERT_EQ(log.drawn.size(), 2u) << "two words to a line";
  for (const auto& d : log.drawn) {
    EXPECT_TRUE(d.textured);
    EXPECT_EQ(d.min.x, 100) << "left-aligned on a whole pixel";
    EXPECT_EQ(d.min.y, std::round(d.min.y));
    EXPECT_LE(d.max.x, 100 + oneWord * 2.5f + 1);
  }
  EXPECT_GT(log.drawn[0].min.y, log.drawn[1].min.y) << "the first line on top";
  EXPECT_EQ(log.drawn[0].max.y, 300) << "flush with the top";

  log.drawn.clear();
  style.wrap = false;
  painter.DrawText("one\ntwo\nthree", box, style);
  EXPECT_EQ(log.drawn.size(), 3u) << "line breaks always count";
}

// Keeps every call's vertices and indices whole.
class TriangleLog : public QuadLog {
 public:
  struct Call {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // The counts are compared first, so the loop cannot run past the shorter list. Texture and
    // blend mode take no part.
    bool operator==(const Call& o) const {
      if (indices != o.indices || vertices.size() != o.vertices.size()) return false;
      for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex &a = vertices[i], &b = o.vertices[i];
        if (a.position != b.position || a.color != b.color || a.uv != b.uv) return false;
      }
      return true;
    }
  };
  std::vector<Call> calls;
  void DrawTriangles(const std::shared_ptr<const Image>&, std::span<const Vertex> v, std::span<const int> i,
                     BlendMode) override {
    calls.push_back({{v.begin(), v.end()}, {i.begin(), i.end()}});
  }
};

TEST(RenderPainter, KeptBoxesDrawTheSameTrianglesAndFollowEveryChangeOfWhatShapesThem) {
  struct Box2 {
    Quad q;
    Color c;
    float radius, stroke;
    std::optional<Rect> clip;
  };
  auto draw = [](RenderPainter& p, const Box2& b) {
    // Set for every box, null included, so that the clip of the box before does not carry over.
    p.SetClip(b.clip ? &*b.clip : nullptr);
    if (b.stroke > 0) p.StrokeRect(b.q, b.c, b.stroke, b.radius);
    else p.FillRect(b.q, b.c, b.radius);
  };
  auto fresh = [&](const Box2& b) {
    TriangleLog log;
    RenderPainter p(log);
    draw(p, b);
    return log.calls;
  };
  const Box2 base{Box(10.3f, 20.6f, 210.3f, 120.6f), {0.2f, 0.4f, 0.6f, 0.9f}, 18, 0, std::nullopt};
  // Each copy differs from base in one respect, so a failure points at the input the cache
  // overlooked. Entries 4 and 5 both have a clip and differ only in its height, which catches a
  // cache that notes merely whether one is set.
  std::vector<Box2> changed(7, base);
  changed[0].q.p[2].x += 0.5f;  // one corner moved
  changed[1].c.a = 0.5f;
  changed[2].radius = 6;
  changed[3].stroke = 3;
  changed[4].clip = Rect{0, 0, 100, 100};
  changed[5].clip = Rect{0, 0, 100, 90};
  changed[6].q = Box(10.3f, 20.6f, 11.3f, 21.6f);  // too small to draw

  BoxGeometryCache cache;
  TriangleLog log;
  for (const Box2& b : changed) {
    // In the first round the changed box is new to the cache; in the second both boxes may come
    // from it. The triangles must be the same either way.
    for (int drawing = 0; drawing < 2; ++drawing) {
      cache.BeginDrawing();
      log.calls.clear();
      RenderPainter p(log, &cache);
      draw(p, base);
      draw(p, b);
      auto want = fresh(base);
      auto other = fresh(b);
      want.insert(want.end(), other.begin(), other.end());
      EXPECT_EQ(log.calls, want) << "change " << (&b - changed.data()) << ", drawing " << drawing;
    }
  }
  // Eight different boxes pass through, base and seven variants, but the last two rounds draw only
  // base and the final variant, so a cache that kept everything would exceed this.
  EXPECT_LE(cache.size(), 3u) << "boxes no longer drawn are let go";
}

TEST(RenderPainter, KeptLabelsDrawAsFreshOnesAndFollowEveryChangeOfWhatLaysThemOut) {
  ASSERT_TRUE(engine::Text::Available());
  struct Label {
    std::string text;
    Quad box;
    TextStyle style;
  };
  Label base{"kept words here", Box(100.3f, 100.2f, 400.3f, 300.2f), {}};
  base.style.fontSizePx = 20;
  base.style.wrap = true;
  std::vector<Label> changed(7, base);
  changed[0].text = "other words here";
  changed[1].style.fontSizePx = 26;
  changed[2].style.bold = true;
  changed[3].style.wrap = false;
  // 80 wide instead of 300, with text and style unchanged, so the box itself must count in
  // deciding whether a kept layout still fits.
  changed[4].box = Box(100.3f, 100.2f, 180.3f, 300.2f);  // narrower: wraps otherwise
  changed[5].style.color = {1, 0, 0, 0.5f};
  changed[6].text = "two\n\nlines";
  auto fresh = [](const Label& l) {
    QuadLog log;
    RenderPainter p(log);
    p.DrawText(l.text, l.box, l.style);
    return log.drawn;
  };
  // Draws are matched in order by exact extents and texture height, so a layout kept from other
  // text, size or wrapping shows as a different count or box.
  auto same = [](const std::vector<QuadLog::Drawn>& a, const std::vector<QuadLog::Drawn>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].textureHeight != b[i].textureHeight) return false;
    }
    return true;
  };
  BoxGeometryCache boxes;
  TextLayoutCache labels;
  for (const Label& l : changed) {
    for (int drawing = 0; drawing < 2; ++drawing) {
      boxes.BeginDrawing();
      labels.BeginDrawing();
      QuadLog log;
      RenderPainter p(log, &boxes, &labels);
      p.DrawText(base.text, base.box, base.style);
      p.DrawText(l.text, l.box, l.style);
      auto want = fresh(base);
      auto other = fresh(l);
      want.insert(want.end(), other.begin(), other.end());
      EXPECT_TRUE(same(log.drawn, want)) << "change " << (&l - changed.data()) << ", drawing " << drawing;
    }
  }
  EXPECT_LE(labels.size(), 3u) << "labels no longer drawn are let go";
}

}  // namespace
