// Draws joined into few device calls in the draw list's order, and the software renderer's
// pictures of quads: the same picture whether draws are joined or not, and big quads past the
// frame's edges drawn right.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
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

// Keeps every call it is handed, whole.
class CallLog : public engine::IRenderer {
 public:
  struct Call {
    const engine::Image* texture;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend;
  };
  std::vector<Call> calls;
  engine::ScreenSize outputSize() const override { return {320, 180}; }
  void Clear(Color) override {}
  void DrawTriangles(const std::shared_ptr<const engine::Image>& texture, std::span<const engine::Vertex> v,
                     std::span<const int> i, BlendMode blend) override {
    calls.push_back({texture.get(), {v.begin(), v.end()}, {i.begin(), i.end()}, blend});
  }
  void BeginBlurLayer() override {}
  void EndBlurLayer(float) override {}
  bool ReadPixels(engine::Image&) override { return false; }
  void Present() override {}
};

bool SameBits(const engine::Vertex& a, const engine::Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameCalls(const CallLog& got, const CallLog& want) {
  ASSERT_EQ(got.calls.size(), want.calls.size());
  for (size_t c = 0; c < got.calls.size(); ++c) {
    SCOPED_TRACE("call " + std::to_string(c));
    const CallLog::Call &g = got.calls[c], &w = want.calls[c];
    EXPECT_EQ(g.texture, w.texture);
    EXPECT_EQ(g.blend, w.blend);
    EXPECT_EQ(g.indices, w.indices);
    ASSERT_EQ(g.vertices.size(), w.vertices.size());
    for (size_t i = 0; i < g.vertices.size(); ++i) EXPECT_TRUE(SameBits(g.vertices[i], w.vertices[i])) << i;
  }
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

// Quads handed over together or one by one reach the device as the same triangles as quads
// drawn as triangles with their indices, joined the same way: whole quads only, nothing for none.
TEST_F(DrawBatchingTest, QuadsHandedOverTogetherReachTheDeviceAsTheirTrianglesWould) {
  auto a = Square(1, kRed), b = Square(1, kBlue);
  std::vector<engine::Vertex> v;
  for (int i = 0; i < 14; ++i) v.push_back({{i * 3.0f, i * 5.0f + 1}, {1, 1, 1, i / 14.0f}, {i / 14.0f, 1}});
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  auto asQuads = [&](engine::IRenderer& out) {
    const engine::Vec2 corners[4] = {{1, 2}, {9, 2}, {9, 8}, {1, 8}};
    out.DrawQuad(a->texture, corners, kGreen, BlendMode::Alpha, {0.25f, 0}, {0.75f, 1});
    out.DrawQuads(a->texture, std::span(v).first(14), BlendMode::Alpha);  // three quads and two strays
    out.DrawQuads(a->texture, std::span(v).first(3), BlendMode::Alpha);   // not one whole quad
    out.DrawQuads(a->texture, std::span(v).first(4), BlendMode::Additive);
    out.DrawQuads(b->texture, std::span(v).subspan(4, 8), BlendMode::Additive);
  };
  auto asTriangles = [&](engine::IRenderer& out) {
    const engine::Vertex q[4] = {{{1, 2}, kGreen, {0.25f, 1}},
                                 {{9, 2}, kGreen, {0.75f, 1}},
                                 {{9, 8}, kGreen, {0.75f, 0}},
                                 {{1, 8}, kGreen, {0.25f, 0}}};
    out.DrawTriangles(a->texture, q, quad, BlendMode::Alpha);
    for (size_t k = 0; k < 3; ++k) out.DrawTriangles(a->texture, std::span(v).subspan(4 * k, 4), quad, BlendMode::Alpha);
    out.DrawTriangles(a->texture, std::span(v).first(4), quad, BlendMode::Additive);
    for (size_t k = 1; k < 3; ++k) out.DrawTriangles(b->texture, std::span(v).subspan(4 * k, 4), quad, BlendMode::Additive);
  };
  CallLog got, want, direct, directWant;
  engine::DrawBatcher quads(&got), triangles(&want);
  asQuads(quads);
  asTriangles(triangles);
  quads.Flush();
  triangles.Flush();
  ExpectSameCalls(got, want);
  EXPECT_EQ(got.calls.size(), 3u);
  EXPECT_EQ(quads.drawsReceived(), 4);
  // Straight to a device, each draw of quads is one call of their triangles.
  asQuads(direct);
  ASSERT_EQ(direct.calls.size(), 5u);
  EXPECT_EQ(direct.calls[1].indices.size(), 18u);
  EXPECT_EQ(direct.calls[1].indices[17], 11);
  EXPECT_TRUE(direct.calls[2].indices.empty());
}

// Renderers draw by layer, then order, then as they were made, over orders across the whole
// range of int and over more layers than fit in a byte.
TEST_F(DrawBatchingTest, RenderersDrawByLayerThenOrderThenAsTheyWereMade) {
  const std::vector<std::string> savedLayers = engine::SortingLayers::names();
  std::vector<std::string> manyLayers;
  for (int i = 0; i < 300; ++i) manyLayers.push_back("L" + std::to_string(i));
  manyLayers[5] = "Default";
  struct Case {
    const char* name;
    std::vector<std::string> layers;  // the sorting layer list
    std::vector<std::pair<std::string, int>> sprites;  // layer and order, in the order made
  };
  const Case cases[] = {
      {"orders",
       savedLayers,
       {{"Default", 0}, {"Default", INT_MAX}, {"Default", INT_MIN}, {"Default", -1}, {"Default", 256},
        {"Default", 255}, {"Default", -256}, {"Default", 0}, {"Default", 65536}, {"Default", -1}, {"Default", INT_MIN}}},
      {"layers beat orders",
       savedLayers,
       {{"Foreground", -5}, {"Default", 7}, {"Background", INT_MAX}, {"Effects", INT_MIN}, {"Default", 7},
        {"Background", 0}, {"Foreground", -5}, {"Effects", 3}}},
      {"many layers",
       manyLayers,
       {{"L299", 0}, {"L256", 1}, {"L255", 2}, {"L0", 3}, {"Default", 4}, {"L256", 0}, {"L1", -1}, {"L299", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SortingLayers::SetNames(c.layers);
    std::vector<engine::GameObject*> made;
    std::vector<const engine::Image*> textures;
    for (const auto& [layer, order] : c.sprites) {
      auto* sr = AddSprite("s", Square(0.5f, kRed), {0, 0, 0}, order);
      sr->SetSortingLayer(layer);
      made.push_back(&sr->gameObject());
      textures.push_back(sr->sprite->texture.get());
    }
    std::vector<size_t> expected(c.sprites.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](size_t x, size_t y) {
      int lx = engine::SortingLayers::IndexOf(c.sprites[x].first), ly = engine::SortingLayers::IndexOf(c.sprites[y].first);
      return lx != ly ? lx < ly : c.sprites[x].second < c.sprites[y].second;
    });
    CallLog log;
    system->SetRenderer(&log);
    system->DrawFrame(scene);
    system->SetRenderer(renderer.get());
    ASSERT_EQ(log.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.calls[i].texture, textures[expected[i]]) << i;
    for (auto* o : made) scene.Destroy(o);
    scene.ProcessDestroys();
  }
  engine::SortingLayers::SetNames(savedLayers);
}

// Particles of a system hung under a moved, turned and scaled parent, in its own space, draw
// around their points in the world, turned by their own angles.
TEST_F(DrawBatchingTest, LocalParticlesUnderATurnedParentDrawAroundTheirWorldPoints) {
  engine::GameObject* parent = scene.CreateObject("parent");
  parent->transform().SetPosition({1, -1, 0});
  parent->transform().SetEulerAngles({0, 0, 40});
  parent->transform().SetLocalScale({2, 2, 1});
  auto* ps = scene.CreateObject("sparks")->AddComponent<engine::ParticleSystem>();
  ps->transform().SetParent(&parent->transform(), false);
  ps->transform().SetLocalPosition({0.5f, 0, 0});
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  ps->shapeRadius = 0;
  ps->startSize = 1;
  ps->endSize = 1;
  ps->startRotation = 30;
  ps->Emit(1);
  ps->startRotation = 0;
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 2);
  CallLog log;
  system->SetRenderer(&log);
  system->DrawFrame(scene);
  system->SetRenderer(renderer.get());
  ASSERT_EQ(log.calls.size(), 1u);
  ASSERT_EQ(log.calls[0].vertices.size(), 8u);
  float half = 0.5f * camera->pixelsPerUnit();
  for (int k = 0; k < 2; ++k) {
    const engine::Particle& p = ps->particles()[static_cast<size_t>(k)];
    engine::Vec2 centre = camera->WorldToScreen2D(ps->transform().TransformPoint(p.position));
    float r = p.rotation * engine::kDeg2Rad;
    engine::Vec2 ax{half * std::cos(r), half * std::sin(r)}, ay{-half * std::sin(r), half * std::cos(r)};
    const engine::Vec2 want[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
    for (int i = 0; i < 4; ++i) {
      engine::Vec2 got = log.calls[0].vertices[static_cast<size_t>(k * 4 + i)].position;
      EXPECT_NEAR(got.x, want[i].x, 1e-3f) << k << "/" << i;
      EXPECT_NEAR(got.y, want[i].y, 1e-3f) << k << "/" << i;
    }
  }
  EXPECT_NEAR(ps->particles()[0].rotation, 30, 1e-4f);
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
