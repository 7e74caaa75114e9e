// A scene drawn offscreen by the software renderer: 320 × 180 pixels, a main camera at the
// origin showing 10 world units of height, so one world unit is 18 pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {

inline constexpr engine::Color kBackground{0, 0, 0, 1};

class OffscreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = engine::SdlRenderer::Offscreen(320, 180);
    ASSERT_NE(renderer, nullptr);
    system = scene.AddSystem(std::make_unique<engine::RenderSystem>(renderer.get()));
    engine::GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
  }

  // A flat square sprite, `size` world units across, in one colour with no outline.
  static std::shared_ptr<engine::Sprite> Square(float size, engine::Color fill) {
    engine::ShapeDesc d;
    d.kind = engine::ShapeKind::RoundedBox;
    d.size = {size, size};
    d.fill = fill;
    d.outlineWidth = 0;
    d.shading = 0;
    d.pixelsPerUnit = 32;
    return engine::RasterizeShape(d);
  }

  engine::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<engine::Sprite> sprite, engine::Vec3 at,
                                    int order = 0) {
    engine::GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return sr;
  }

  // Draws one frame and reads it back.
  engine::Image& Frame() {
    system->DrawFrame(scene);
    EXPECT_TRUE(renderer->ReadPixels(frame));
    return frame;
  }

  // The pixel at a screen point given y up, as the game counts them.
  engine::Rgba8 PixelAt(int x, int yUp) { return frame.At(x, frame.height() - 1 - yUp); }
  engine::Rgba8 WorldPixel(engine::Vec2 world) {
    engine::Vec2 s = camera->WorldToScreen2D(world);
    return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  engine::Scene scene;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::RenderSystem* system = nullptr;
  engine::Camera* camera = nullptr;
  engine::Image frame;
};

inline bool Near(engine::Rgba8 p, engine::Color c, int tolerance = 6) {
  engine::Rgba8 e = engine::Rgba8::From(c);
  return std::abs(p.r - e.r) <= tolerance && std::abs(p.g - e.g) <= tolerance && std::abs(p.b - e.b) <= tolerance;
}

}  // namespace render_test
