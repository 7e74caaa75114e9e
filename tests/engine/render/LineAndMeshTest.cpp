/*
 * Draws lines, run-time meshes and particles offscreen and checks single pixels of the result.
 * Each test puts one component into the fixture's scene, sets its fields, calls Frame and then
 * asks WorldPixel for points that must be covered or stay background. WorldPixel reads the picture
 * the last Frame left, so a changed field shows only after another Frame. No game loop runs here,
 * so time stands still unless a test sets it.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

using engine::Color;
const Color kGreen{0, 1, 0, 1};

class LineAndMeshTest : public OffscreenFixture {};

TEST_F(LineAndMeshTest, LineCoversItsPathAtItsWidth) {
  auto* lr = scene.CreateObject("beam")->AddComponent<engine::LineRenderer>();
  lr->positions = {{-4, 0, 0}, {0, 0, 0}, {0, 3, 0}};
  // Half a unit wide means a quarter to each side of the path, so the probe at y = 0.6 is clear of
  // it.
  lr->startWidth = lr->endWidth = 0.5f;
  lr->startColor = lr->endColor = kGreen;
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-3, 0}), kGreen, 20));
  EXPECT_TRUE(Near(WorldPixel({0, 2}), kGreen, 20));
  EXPECT_TRUE(Near(WorldPixel({-3, 0.6f}), kBackground));
  EXPECT_TRUE(Near(WorldPixel({-2, 2}), kBackground));  // the corner is not filled in
  EXPECT_TRUE(Near(WorldPixel({-0.1f, 0.1f}), kGreen, 20));  // but the joint is

  lr->SetEnabled(false);  // how a beam is hidden
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-3, 0}), kBackground));
}

TEST_F(LineAndMeshTest, LoopClosesTheShapeAndLocalPointsFollowTheObject) {
  engine::GameObject* o = scene.CreateObject("belt");
  // Moves the local square to x 1 to 3 and y 0 to 2 in the world. Its middle, (2, 1), must stay
  // empty, as a loop is an outline and not a filled shape.
  o->transform().SetPosition({2, 1, 0});
  auto* lr = o->AddComponent<engine::LineRenderer>();
  lr->useWorldSpace = false;
  lr->loop = true;
  lr->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  lr->startWidth = lr->endWidth = 0.3f;
  lr->startColor = lr->endColor = kGreen;
  Frame();
  EXPECT_TRUE(Near(WorldPixel({1, 1}), kGreen, 20));  // the closing edge, x = -1 in local space
  EXPECT_TRUE(Near(WorldPixel({3, 1}), kGreen, 20));
  EXPECT_TRUE(Near(WorldPixel({2, 1}), kBackground));
}

TEST_F(LineAndMeshTest, ScrollingPatternMovesWithDirectionOverTime) {
  // A two-tone pattern one unit long: left half green, right half red.
  auto img = std::make_shared<engine::Image>(8, 2);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 2; ++y) img->Set(x, y, x < 4 ? engine::Rgba8{0, 255, 0, 255} : engine::Rgba8{255, 0, 0, 255});
  auto* lr = scene.CreateObject("belt")->AddComponent<engine::LineRenderer>();
  lr->positions = {{-4, 0, 0}, {4, 0, 0}};
  lr->startWidth = lr->endWidth = 1;
  // 8 pixels at 8 per unit make one repeat a unit long. Counted from the line's start at -4, the
  // probe at -3.75 is a quarter into the first repeat, in the green half, and -3.25 is three
  // quarters in, in the red.
  lr->pattern = engine::Sprite::FromImage(img, 8);
  lr->materialName = "ConveyorBelt";
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-3.75f, 0}), kGreen, 20));
  EXPECT_TRUE(Near(WorldPixel({-3.25f, 0}), Color{1, 0, 0, 1}, 20));
  lr->material().SetVector("_Direction", {-5, 0, 0, 0});
  // Travel is speed times scale times time: 5 * 0.1 * 1 = 0.5 units.
  lr->material().SetFloat("_ScrollScale", 0.1f);
  scene.time.time = 1;  // half a unit of travel: the colours swap
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-3.75f, 0}), Color{1, 0, 0, 1}, 20));
  EXPECT_TRUE(Near(WorldPixel({-3.25f, 0}), kGreen, 20));
}

TEST_F(LineAndMeshTest, MeshBuiltAtRunTimeDrawsItsTriangles) {
  engine::GameObject* o = scene.CreateObject("mesh");
  o->transform().SetPosition({1, 0, 0});
  auto* mr = o->AddComponent<engine::MeshRenderer>();
  mr->mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mr->mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Two triangles share the diagonal from corner 0 to corner 2. The probe at (1.5, 0.5) is (0.5,
  // 0.5) in the mesh, right on that diagonal, so a gap along the seam would show.
  mr->mesh->triangles = {0, 1, 2, 0, 2, 3};
  mr->color = kGreen;
  // Comes after the vertices are set, since the bounds are worked out from them. The mesh's bounds
  // are local; the renderer's are in the world, hence a centre at the object's x of 1.
  mr->mesh->RecalculateBounds();
  EXPECT_FLOAT_EQ(mr->mesh->bounds().size().x, 2);
  EXPECT_FLOAT_EQ(mr->bounds().center.x, 1);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({1.5f, 0.5f}), kGreen));
  EXPECT_TRUE(Near(WorldPixel({-0.5f, 0}), kBackground));
  // Index 7 points past the four vertices.
  mr->mesh->triangles = {0, 1, 7};  // broken: dropped, not drawn
  Frame();
  EXPECT_TRUE(Near(WorldPixel({1.5f, 0.5f}), kBackground));
}

TEST_F(LineAndMeshTest, ParticlesDrawWhereTheyAre) {
  auto* ps = scene.CreateObject("sparks")->AddComponent<engine::ParticleSystem>();
  // With no rate, speed or radius, the one particle from Emit sits exactly on the object. At size
  // 1 it reaches half a unit, so the point one unit above it stays clear.
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  ps->shapeRadius = 0;
  ps->startSize = 1;
  ps->startColor = ps->startColor2 = kGreen;
  ps->transform().SetPosition({-2, 2, 0});
  ps->Emit(1);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-2, 2}), kGreen, 20));
  EXPECT_TRUE(Near(WorldPixel({-2, 3}), kBackground));
}

}  // namespace
}  // namespace render_test
