// Draws joined into few device calls, and the software renderer's pictures of quads: the same
// picture whether draws are joined or not, and big quads past the frame's edges drawn right.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/NullRenderer.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/render/QuadPictures.h"

namespace render_test {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::Vec2;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A picture `w` × `h` in two halves, left and right, so a wrong mapping shows.
std::shared_ptr<engine::Image> Halves(int w, int h, engine::Rgba8 left, engine::Rgba8 right) {
  auto img = std::make_shared<engine::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->Set(x, y, x < w / 2 ? left : right);
  img->MarkChanged();
  return img;
}

class DrawBatchingTest : public OffscreenFixture {};

TEST_F(DrawBatchingTest, SpritesInARowSharingTextureAndBlendReachTheDeviceAsOneCall) {
  engine::NullRenderer device({320, 180});
  system->SetRenderer(&device);
  auto a = Square(1, kRed), b = Square(1, kBlue);
  struct Case {
    const char* name;
    std::vector<int> orders;   // one sprite per entry, at that sorting order
    std::vector<bool> useB;    // which picture each shows
    int expectedCalls;
  };
  const Case cases[] = {
      {"one picture", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 1},
      // Sorting brings each picture's sprites together, as with a crowd of dolls.
      {"two pictures by order", {1, 2, 1, 2, 1, 2}, {0, 1, 0, 1, 0, 1}, 2},
      // Same order, made alternately: the drawing order must hold, so nothing joins.
      {"alternating pictures", {0, 0, 0, 0}, {0, 1, 0, 1}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::GameObject*> made;
    for (size_t i = 0; i < c.orders.size(); ++i) {
      auto* sr = AddSprite("s", c.useB[i] ? b : a, {static_cast<float>(i) - 3, 0, 0}, c.orders[i]);
      made.push_back(&sr->gameObject());
    }
    device.drawCalls = 0;
    system->DrawFrame(scene);
    EXPECT_EQ(device.drawCalls, c.expectedCalls);
    EXPECT_EQ(system->lastFrame().drawCalls, c.expectedCalls);
    EXPECT_EQ(system->lastFrame().draws, static_cast<int>(c.orders.size()));
    EXPECT_EQ(device.triangles, static_cast<int>(c.orders.size()) * 2);
    device.triangles = 0;
    for (auto* o : made) scene.Destroy(o);
    scene.ProcessDestroys();
  }
  system->SetRenderer(renderer.get());
}

TEST_F(DrawBatchingTest, JoinedDrawsGiveTheSamePictureAsDrawsOneByOne) {
  auto red = Halves(20, 12, {255, 0, 0, 255}, {255, 200, 0, 120});
  auto green = Halves(16, 16, {0, 255, 0, 255}, {0, 0, 255, 255});
  // Overlapping, turned and upright, see-through, tinted, added, and past the frame's edge.
  const std::vector<Quad> quads = {
      {red, {100, 90}, {40, 30}, 0, {1, 1, 1, 1}, BlendMode::Alpha},
      {red, {120, 100}, {30, 20}, 0.5f, {1, 1, 1, 0.7f}, BlendMode::Alpha},
      {red, {300, 20}, {60, 40}, 0, {0.5f, 1, 1, 1}, BlendMode::Alpha},
      {green, {150, 80}, {25, 25}, 0, {1, 1, 1, 1}, BlendMode::Alpha},
      {green, {170, 90}, {25, 25}, -0.3f, {1, 1, 1, 1}, BlendMode::Additive},
      {green, {180, 70}, {20, 20}, 0, {1, 1, 1, 1}, BlendMode::Additive},
      {nullptr, {60, 140}, {30, 10}, 0, {0.2f, 0.4f, 1, 0.5f}, BlendMode::Alpha},
      {nullptr, {80, 150}, {30, 10}, 0.2f, {0.2f, 0.4f, 1, 0.5f}, BlendMode::Alpha},
      {red, {-100, -100}, {20, 20}, 0, {1, 1, 1, 1}, BlendMode::Alpha},  // wholly outside
  };
  auto picture = [&](bool joined, engine::Image& out) {
    renderer->Clear({0, 0, 0, 1});
    engine::DrawBatcher batcher(renderer.get());
    for (const Quad& q : quads) Draw(joined ? static_cast<engine::IRenderer&>(batcher) : *renderer, q);
    batcher.Flush();
    EXPECT_TRUE(renderer->ReadPixels(out));
    if (joined) {
      EXPECT_EQ(batcher.callsMade(), 5);
    }
  };
  engine::Image one, joined;
  picture(false, one);
  picture(true, joined);
  ASSERT_EQ(one.width(), joined.width());
  int differing = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) differing += !(one.At(x, y) == joined.At(x, y));
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawBatchingTest, ADrawWithAnIndexPastItsVerticesIsDroppedAloneNotItsBatch) {
  engine::NullRenderer device({320, 180});
  engine::DrawBatcher batcher(&device);
  const engine::Vertex v[3] = {{{0, 0}, kRed, {0, 0}}, {{10, 0}, kRed, {1, 0}}, {{0, 10}, kRed, {0, 1}}};
  const int good[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
  batcher.DrawTriangles(nullptr, v, good, BlendMode::Alpha);
  batcher.DrawTriangles(nullptr, v, bad, BlendMode::Alpha);
  batcher.DrawTriangles(nullptr, v, good, BlendMode::Alpha);
  batcher.Flush();
  EXPECT_EQ(device.drawCalls, 1);
  EXPECT_EQ(device.triangles, 2);
  EXPECT_EQ(batcher.drawsReceived(), 2);
}

// A backdrop many times the frame's size shows its texture mapped straight across the frame:
// the left half's colour left of the split, the right half's right of it, in every row, away
// from the filtered seam.
TEST_F(DrawBatchingTest, AnUprightQuadFarPastTheFramesEdgesShowsItsTextureRight) {
  auto halves = Halves(64, 32, {255, 0, 0, 255}, {0, 0, 255, 255});
  renderer->Clear({0, 0, 0, 1});
  Draw(*renderer, {halves, {160, 90}, {4000, 2000}, 0, {1, 1, 1, 1}, BlendMode::Alpha});
  engine::Image out;
  ASSERT_TRUE(renderer->ReadPixels(out));
  int wrong = 0;
  for (int y = 0; y < out.height(); y += 6) {
    for (int x : {2, 30, 60, 260, 290, 317}) {
      engine::Rgba8 p = out.At(x, y);
      wrong += x < 160 ? !(p.r > 240 && p.b < 15) : !(p.b > 240 && p.r < 15);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace render_test
