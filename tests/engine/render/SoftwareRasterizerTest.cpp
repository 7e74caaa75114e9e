// The engine's own rasteriser, which draws offscreen frames: its pictures against SDL's software
// renderer drawing the same calls (the path it replaced), and its copies of large pictures kept
// from frame to frame against drawing them afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "tests/engine/render/QuadPictures.h"

namespace render_test {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::Rgba8;
using engine::SdlRenderer;
using engine::Vec2;
using engine::Vertex;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A picture with something of everything: colour changing both ways, a wholly transparent
// corner, a half transparent band and a hard edge.
std::shared_ptr<engine::Image> Picture(int w, int h) {
  auto img = std::make_shared<engine::Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba8 p{static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
              static_cast<uint8_t>(x < w / 2 ? 40 : 220), 255};
      if (x < w / 4 && y < h / 4) p.a = 0;
      if (y >= h / 2 && y < h / 2 + h / 6) p.a = 128;
      img->Set(x, y, p);
    }
  }
  img->MarkChanged();
  return img;
}

// A fan of triangles around a centre with its rim see-through, as the interface draws its
// rounded, smoothed boxes.
void DrawSoftDisc(engine::IRenderer& out, Vec2 centre, float radius, Color color) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  const int n = 40;
  v.push_back({centre, color, {0, 0}});
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) / n * 6.2831853f;
    Vec2 d{std::cos(a), std::sin(a)};
    v.push_back({centre + d * radius, color, {0, 0}});
    v.push_back({centre + d * (radius + 1.5f), {color.r, color.g, color.b, 0}, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * ((i + 1) % n), out1 = in1 + 1;
    idx.insert(idx.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  out.DrawTriangles(nullptr, v, idx, BlendMode::Alpha);
}

// Each case drawn by both rasterisers over the same background.
TEST(SoftwareRasterizer, DrawsWhatSdlsSoftwareRendererDraws) {
  auto pic = Picture(40, 30);
  auto big = Picture(300, 60);
  struct Case {
    const char* name;
    std::vector<Quad> quads;
    bool disc = false;
    float blur = -1;  // the quads drawn in a layer blurred this much
  };
  const Color white{1, 1, 1, 1};
  const std::vector<Case> cases = {
      {"scaled up, inside", {{pic, {160, 90}, {66, 50}, 0, white, BlendMode::Alpha}}},
      {"scaled down", {{big, {160, 90}, {75, 15}, 0, white, BlendMode::Alpha}}},
      {"far past every edge", {{pic, {150, 80}, {900, 700}, 0, white, BlendMode::Alpha}}},
      {"partly off the left and top", {{big, {40, 170}, {200, 40}, 0, white, BlendMode::Alpha}}},
      {"mirrored", {{pic, {160, 90}, {-60, 45}, 0, white, BlendMode::Alpha}}},
      {"upside down", {{pic, {160, 90}, {60, -45}, 0, white, BlendMode::Alpha}}},
      {"turned", {{pic, {160, 90}, {60, 45}, 0.5f, white, BlendMode::Alpha}}},
      {"turned past the edge", {{pic, {300, 20}, {60, 45}, 2.2f, white, BlendMode::Alpha}}},
      {"tinted and faded", {{pic, {160, 90}, {60, 45}, 0, {0.4f, 0.9f, 0.6f, 0.5f}, BlendMode::Alpha}}},
      {"added", {{pic, {160, 90}, {60, 45}, 0, white, BlendMode::Additive},
                 {pic, {180, 100}, {60, 45}, 0.3f, {1, 1, 1, 0.6f}, BlendMode::Additive}}},
      {"part of a sheet", {{pic, {160, 90}, {80, 60}, 0, white, BlendMode::Alpha, {0.25f, 0.5f}, {0.75f, 1}}}},
      {"plain colours", {{nullptr, {100, 60}, {50, 30}, 0, {0.2f, 0.4f, 1, 0.6f}, BlendMode::Alpha},
                         {nullptr, {180, 90}, {50, 30}, 0.4f, {1, 0.5f, 0, 1}, BlendMode::Alpha}}},
      {"soft disc", {}, true},
      {"blurred", {{pic, {160, 90}, {60, 45}, 0.3f, white, BlendMode::Alpha}}, false, 12},
      {"in a sharp layer", {{pic, {160, 90}, {60, 45}, 0.3f, white, BlendMode::Alpha}}, false, 0},
  };
  auto background = Picture(16, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Image frames[2];
    for (int k = 0; k < 2; ++k) {
      auto r = SdlRenderer::Offscreen(kWidth, kHeight, k == 0 ? SdlRenderer::Rasterizer::Engine
                                                              : SdlRenderer::Rasterizer::Sdl);
      ASSERT_NE(r, nullptr);
      r->Clear({0.1f, 0.2f, 0.3f, 1});
      Draw(*r, {background, {160, 90}, {160, 90}, 0, {1, 1, 1, 1}, BlendMode::Alpha});
      if (c.blur >= 0) r->BeginBlurLayer();
      for (const Quad& q : c.quads) Draw(*r, q);
      if (c.blur >= 0) r->EndBlurLayer(c.blur);
      if (c.disc) DrawSoftDisc(*r, {150, 85}, 60, {0.9f, 0.8f, 0.2f, 0.9f});
      ASSERT_TRUE(r->ReadPixels(frames[k]));
    }
    Difference d = Compare(frames[0], frames[1]);
    // Edges land a pixel apart now and then (SDL cuts rectangles to whole pixels and picks the
    // nearest texel in turned quads), nothing more.
    EXPECT_LT(d.mean, 3.0);
    EXPECT_LT(d.strayed, 0.02);
  }
}

TEST(SoftwareRasterizer, TinyAndWhollyOutsideQuadsDrawAtMostTheirPixels) {
  auto pic = Picture(40, 30);
  struct Case {
    const char* name;
    Quad quad;
    int most;  // pixels changed at most
  };
  const Case cases[] = {
      {"a third of a pixel", {pic, {100.5f, 50.5f}, {0.16f, 0.16f}, 0, {1, 1, 1, 1}, BlendMode::Alpha}, 1},
      {"two pixels", {nullptr, {100, 50}, {1, 0.5f}, 0, {1, 0, 0, 1}, BlendMode::Alpha}, 2},
      {"a sliver", {nullptr, {100, 50}, {0.2f, 40}, 0.01f, {1, 0, 0, 1}, BlendMode::Alpha}, 80},
      {"left of the frame", {pic, {-50, 90}, {40, 40}, 0, {1, 1, 1, 1}, BlendMode::Alpha}, 0},
      {"far below, turned", {pic, {160, -1e6f}, {40, 40}, 0.7f, {1, 1, 1, 1}, BlendMode::Alpha}, 0},
      {"no area", {pic, {160, 90}, {0, 40}, 0, {1, 1, 1, 1}, BlendMode::Alpha}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = SdlRenderer::Offscreen(kWidth, kHeight);
    r->Clear({0, 0, 0, 1});
    Draw(*r, c.quad);
    engine::Image out;
    ASSERT_TRUE(r->ReadPixels(out));
    int changed = 0;
    for (int i = 0; i < out.width() * out.height(); ++i) changed += !(out.data()[i] == Rgba8{0, 0, 0, 255});
    EXPECT_LE(changed, c.most);
  }
}

// Triangles sharing an edge cover each pixel along it once: a see-through strip of many
// triangles shows one even shade, with no seams drawn twice and no gaps.
TEST(SoftwareRasterizer, TrianglesSharingEdgesCoverEachPixelOnce) {
  auto r = SdlRenderer::Offscreen(kWidth, kHeight);
  r->Clear({0, 0, 0, 1});
  std::vector<Vertex> v;
  std::vector<int> idx;
  const Color c{1, 1, 1, 0.5f};
  for (int i = 0; i <= 12; ++i) {
    float x = 20 + i * 23.3f;
    v.push_back({{x, 30.2f + (i % 3) * 7.1f}, c, {0, 0}});
    v.push_back({{x + 5.7f, 150.6f - (i % 2) * 9.3f}, c, {0, 0}});
  }
  for (int i = 0; i < 12; ++i) idx.insert(idx.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
  r->DrawTriangles(nullptr, v, idx, BlendMode::Alpha);
  engine::Image out;
  ASSERT_TRUE(r->ReadPixels(out));
  int shades[2] = {};
  for (int y = 60; y < 120; ++y) {
    for (int x = 40; x < 280; ++x) {
      int g = out.At(x, y).g;
      shades[g > 120 && g < 136]++;
    }
  }
  EXPECT_EQ(shades[0], 0);
  EXPECT_EQ(shades[1], 60 * 240);
}

// A backdrop, a turned piece of scenery and an interface panel drawn the same way frame after
// frame are copied from their pixels from the second frame on: each frame is the same as drawing
// it afresh, whether they stay, move by a pixel or have their picture edited, and what is no
// longer drawn is let go.
TEST(SoftwareRasterizer, LargePicturesKeptBetweenFramesDrawAsDrawnAfresh) {
  auto sky = Picture(60, 40);
  auto hills = Picture(300, 60);
  auto frame = [&](SdlRenderer& r, Vec2 shift, Color tint) {
    engine::Image out;
    r.Clear({0.1f, 0.2f, 0.3f, 1});
    Draw(r, {sky, {160 + shift.x, 90 + shift.y}, {700, 400}, 0, {1, 1, 1, 1}, BlendMode::Alpha});
    Draw(r, {hills, {150 + shift.x, 60}, {400, 60}, 0, tint, BlendMode::Alpha});
    Draw(r, {hills, {150, 40 + shift.y}, {400, 50}, 0, {1, 1, 1, 1}, BlendMode::Additive});
    Draw(r, {hills, {200, 100 + shift.y}, {150, 40}, 0.3f, tint, BlendMode::Alpha});
    DrawSoftDisc(r, {100 + shift.x, 100}, 50, {0.2f, 0.3f, 0.4f, 0.85f});
    EXPECT_TRUE(r.ReadPixels(out));
    r.Present();
    return std::vector<Rgba8>(out.data(), out.data() + out.width() * out.height());
  };
  auto fresh = [&](Vec2 shift, Color tint) {
    auto r = SdlRenderer::Offscreen(kWidth, kHeight);
    return frame(*r, shift, tint);
  };
  auto same = [](const std::vector<Rgba8>& a, const std::vector<Rgba8>& b) { return a == b; };
  auto kept = SdlRenderer::Offscreen(kWidth, kHeight);
  const Color white{1, 1, 1, 1};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(frame(*kept, {0, 0}, white), fresh({0, 0}, white))) << "still " << i;
  for (Vec2 shift : {Vec2{1, 0}, Vec2{1, 0}, Vec2{1, 0.5f}, Vec2{-3, 2}, Vec2{-3, 2}}) {
    EXPECT_TRUE(same(frame(*kept, shift, white), fresh(shift, white))) << shift.x << ", " << shift.y;
  }
  EXPECT_TRUE(same(frame(*kept, {0, 0}, {1, 0.5f, 0.5f, 0.7f}), fresh({0, 0}, {1, 0.5f, 0.5f, 0.7f})));
  // Edited in place: the next frames show the edit.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) hills->Set(x, y, {0, 255, 0, 255});
  hills->MarkChanged();
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(same(frame(*kept, {0, 0}, white), fresh({0, 0}, white))) << "edited " << i;
  EXPECT_GE(kept->keptDrawCount(), 2u);
  // Only the backdrop's sky for a while: the others' pixels go.
  size_t withHills = kept->scaledPictureCount();
  for (int i = 0; i < 8; ++i) {
    kept->Clear({0, 0, 0, 1});
    Draw(*kept, {sky, {160, 90}, {700, 400}, 0, white, BlendMode::Alpha});
    kept->Present();
  }
  EXPECT_LT(kept->scaledPictureCount(), withHills);
  EXPECT_EQ(kept->scaledPictureCount(), 1u);
  EXPECT_EQ(kept->keptDrawCount(), 0u);
}

// A kept draw whose triangles overlap one another is composed on its own before it meets the
// frame; it looks as its triangles blended one by one do.
TEST(SoftwareRasterizer, AKeptDrawOfOverlappingTrianglesLooksAsDrawnOneByOne) {
  std::vector<Vertex> v;
  std::vector<int> idx;
  for (int k = 0; k < 40; ++k) {
    float x = 40 + 6.0f * k, y = 40 + 2.5f * k;
    Color c{0.1f * (k % 10), 0.5f, 1 - 0.02f * k, 0.3f + 0.015f * k};
    int b = static_cast<int>(v.size());
    v.insert(v.end(), {{{x, y}, c, {0, 0}}, {{x + 60, y + 10}, c, {0, 0}}, {{x + 20, y + 70}, c, {0, 0}},
                       {{x + 5, y + 50}, c, {0, 0}}});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  auto r = SdlRenderer::Offscreen(kWidth, kHeight);
  engine::Image frames[3];
  for (engine::Image& f : frames) {
    r->Clear({0.3f, 0.2f, 0.1f, 1});
    r->DrawTriangles(nullptr, v, idx, BlendMode::Alpha);
    ASSERT_TRUE(r->ReadPixels(f));
    r->Present();
  }
  EXPECT_EQ(r->keptDrawCount(), 1u);
  Difference d = Compare(frames[0], frames[2]);
  EXPECT_LT(d.mean, 0.5);
  EXPECT_EQ(d.strayed, 0);
}

}  // namespace
}  // namespace render_test
