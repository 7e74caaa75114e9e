// A tool, not a test: draws the spawn-menu icon of every hazard, prop, food and weapon item
// from its own template, so an icon shows the whole object and not just one of its shapes.
//
//   ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='ItemIconTool.*'
//
// Writes content/sprites/icons/<sku>.png beside the "Sprite" records that name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "GameSettings.h"
#include "engine/content/ContentDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ContentRecords.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

namespace fs = std::filesystem;

class ItemIconTool : public RagdollTest {};

// The icon laid over a soft light rim: the rim's cover at a pixel is the most any pixel within
// kRim of it covers, fading over its last pixel so the edge stays smooth.
void DrawWithRim(const engine::Image& icon, engine::Image& out) {
  constexpr int kRim = 3;
  constexpr engine::Rgba8 kRimColour{0xf4, 0xf1, 0xea, 255};
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      float rim = 0;
      for (int dy = -kRim - 1; dy <= kRim + 1; ++dy) {
        for (int dx = -kRim - 1; dx <= kRim + 1; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= icon.width() || sy >= icon.height()) continue;
          float reach = std::clamp(kRim + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
          rim = std::max(rim, reach * icon.At(sx, sy).a / 255.0f);
        }
      }
      engine::Rgba8 p = icon.At(x, y);
      float a = p.a / 255.0f;
      float outA = a + rim * (1 - a);
      auto mix = [&](uint8_t c, uint8_t r) {
        return static_cast<uint8_t>(outA > 0 ? std::lround((c * a + r * rim * (1 - a)) / outA) : 0);
      };
      out.Set(x, y, {mix(p.r, kRimColour.r), mix(p.g, kRimColour.g), mix(p.b, kRimColour.b),
                     static_cast<uint8_t>(std::lround(outA * 255))});
    }
  }
}

TEST_F(ItemIconTool, DISABLED_DrawIcons) {
  constexpr int kSize = 160;
  auto renderer = engine::SdlRenderer::Offscreen(kSize, kSize);
  ASSERT_NE(renderer, nullptr);
  auto* render = scene.AddSystem(std::make_unique<engine::RenderSystem>(renderer.get()));
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  fs::path out = fs::path(settings::kContentDir) / "sprites" / "icons";
  fs::create_directories(out);
  for (game::SpawnableItemSO* item : content_->All<game::SpawnableItemSO>()) {
    const std::string& id = item->prefab.id;
    bool mine = false;
    for (const char* folder : {"hazards/", "props/", "food/", "weapons/"}) mine |= id.rfind(folder, 0) == 0;
    if (!mine) continue;
    // Guns are dark steel on the menu's dark slots: a light rim keeps their outline readable.
    const bool rimmed = id.rfind("weapons/", 0) == 0;
    {
      engine::GameObject* o = content_->templates().InstantiateAt(item->prefab.id, nullptr, {100, 100, 0});
      ASSERT_NE(o, nullptr) << id;
      loop.RunFrames(1);
      engine::Bounds b;
      bool any = false;
      auto grow = [&](engine::Bounds r) {
        if (!any) b = r;
        b.Encapsulate(r.min());
        b.Encapsulate(r.max());
        any = true;
      };
      for (auto* r : o->GetComponentsInChildren<engine::SpriteRenderer>()) grow(r->bounds());
      for (auto* r : o->GetComponentsInChildren<engine::LineRenderer>()) grow(r->bounds());
      ASSERT_TRUE(any) << id;
      camera->orthographicSize = std::max(b.extents.x, b.extents.y) * (rimmed ? 1.14f : 1.08f);
      cam->transform().SetPosition({b.center.x, b.center.y, -10});
      // Drawn on black and on white: how much the backdrop shows through is the lack of alpha.
      engine::Image onBlack, onWhite;
      camera->backgroundColor = {0, 0, 0, 1};
      render->DrawFrame(scene);
      ASSERT_TRUE(renderer->ReadPixels(onBlack));
      camera->backgroundColor = {1, 1, 1, 1};
      render->DrawFrame(scene);
      ASSERT_TRUE(renderer->ReadPixels(onWhite));
      engine::Image icon(onBlack.width(), onBlack.height());
      for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
          engine::Rgba8 b = onBlack.At(x, y), w = onWhite.At(x, y);
          int through = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;
          int a = std::clamp(255 - through, 0, 255);
          auto un = [a](int c) { return static_cast<uint8_t>(a > 0 ? std::min(255, c * 255 / a) : 0); };
          icon.Set(x, y, {un(b.r), un(b.g), un(b.b), static_cast<uint8_t>(a)});
        }
      }
      const std::string file = (out / (item->sku + ".png")).string();
      if (rimmed) {
        engine::Image withRim(icon.width(), icon.height());
        DrawWithRim(icon, withRim);
        withRim.SavePng(file);
      } else {
        icon.SavePng(file);
      }
      engine::Destroy(o);
      loop.RunFrames(1);
    }
  }
}

}  // namespace
}  // namespace ragdolltest
