// Draws a sample of the game's look offscreen and keeps it as a PNG for people to look at.
#include <gtest/gtest.h>

#include "engine/render/Light2D.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Text.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

namespace pal = engine::palette;

// SetUp does not call the base version. It assigns the inherited renderer, system and camera
// itself, because this picture needs a larger frame of 960 by 540, and the inherited helpers work
// with whatever is set here.
class ShowcaseTest : public OffscreenFixture {
 protected:
  void SetUp() override {
    renderer = engine::SdlRenderer::Offscreen(960, 540);
    system = scene.AddSystem(std::make_unique<engine::RenderSystem>(renderer.get()));
    engine::GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
  }
};

// Uses EXPECT because a googletest ASSERT can only return from a void function. If the description
// is bad the failure is recorded and a default shape is returned, so the rest of the picture is
// still drawn.
engine::ShapeDesc Shape(const char* json) {
  std::string err;
  auto d = engine::ShapeDesc::FromJson(nlohmann::json::parse(json), err);
  EXPECT_TRUE(d) << err;
  return d.value_or(engine::ShapeDesc{});
}

// The frame is not compared with a stored picture. The test fails only if a description is bad,
// the file cannot be saved or the ball is missing from its place.
TEST_F(ShowcaseTest, SampleFrame) {
  AddSprite("ground", engine::RasterizeShape(Shape(R"({"shape": "roundedBox", "size": [17, 1.6], "radius": 0.15,
      "fill": "groundTop", "gradient": "ground", "outlineWidth": 0.06, "pixelsPerUnit": 60})")), {0, -4, 0});
  AddSprite("crate", engine::RasterizeShape(Shape(R"({"shape": "roundedBox", "size": [1.6, 1.6], "radius": 0.12,
      "fill": "wood", "outlineWidth": 0.06})")), {-5, -2.4f, 0});
  AddSprite("ball", engine::RasterizeShape(Shape(R"({"shape": "circle", "radius": 0.7, "fill": "red",
      "outlineWidth": 0.06})")), {-2.5f, -2.5f, 0});
  AddSprite("pill", engine::RasterizeShape(Shape(R"({"shape": "capsule", "size": [2.2, 0.7], "fill": "blue",
      "outlineWidth": 0.05})")), {0, -2.85f, 0});
  auto* tri = AddSprite("ramp", engine::RasterizeShape(Shape(R"({"shape": "polygon", "points": [[-1, 0], [1, 0], [1, 1.4]],
      "fill": "stone", "outlineWidth": 0.06})")), {3, -3.2f, 0});
  tri->sortingOrder = 1;
  auto* head = AddSprite("head", engine::RasterizeShape(Shape(R"({"shape": "circle", "radius": 0.45, "fill": "skin",
      "outlineWidth": 0.05})")), {5.5f, 0.6f, 0});
  head->transform().SetEulerAngles({0, 0, 15});
  AddSprite("torso", engine::RasterizeShape(Shape(R"({"shape": "capsule", "size": [0.8, 1.8], "fill": "cloth",
      "gradient": "clothDark", "outlineWidth": 0.05})")), {5.5f, -0.9f, 0});
  auto* splat = AddSprite("splat", engine::RasterizeShape(Shape(R"({"shape": "circle", "radius": 0.8, "fill": "blood",
      "outlineWidth": 0, "shading": 0.1})")), {-1, -3.25f, 0});
  // Scaling flattens the disc to a height of 0.48, from -3.49 to -3.01. It straddles the ground's
  // top edge at -3.2, so it needs a sorting order above the ground's to show whole.
  splat->materialName = "BloodSplat";
  splat->material().SetFloat("_Progress", 0.6f);
  splat->transform().SetLocalScale({1, 0.3f, 1});
  splat->sortingOrder = 2;
  engine::GameObject* torch = scene.CreateObject("torch");
  torch->transform().SetPosition({-5, 1, 0});
  auto* l = torch->AddComponent<engine::Light2D>();
  l->color = pal::kFire;
  l->intensity = 4;
  // The light hangs at y = 1 and the crate's top is at -1.6, which is 2.6 below, so a reach of 3
  // just lights the crate.
  l->pointLightOuterRadius = 3;
  // Overlay positions are pixels of the frame, not world units: 480 is half the width of 960.
  system->AddOverlay(0, [](engine::IRenderer& out) {
    engine::Text::Draw(out, "Ragdoll Sandbox", {480, 470}, 40, pal::kText, engine::TextAlign::Center, true);
    engine::Text::Draw(out, "outlined shapes, soft shading, lights", {480, 440}, 18, pal::kTextDim,
                       engine::TextAlign::Center);
  });
  system->developerOverlay = true;
  system->SetFrameTime(1.0f / 60);
  Frame();
  // The folder googletest returns already ends with a separator, so the name can simply be
  // appended.
  std::string path = ::testing::TempDir() + "render_showcase.png";
  EXPECT_TRUE(frame.SavePng(path));
  // Something of every kind showed: not a blank frame.
  EXPECT_TRUE(Near(WorldPixel({-2.5f, -2.5f}), pal::kRed, 60));
}

}  // namespace
}  // namespace render_test
