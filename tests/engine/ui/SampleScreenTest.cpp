// A screen made only of content, drawn offscreen: a panel with a title, a slider and two
// buttons. The frame is kept as a PNG for people to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Members are set up in this order: the scene before the loop and systems that need it, the
// renderer before the render system that takes a bare pointer to it. The constructor then loads
// the content before it creates the screen from it.
struct SampleScreen {
  Scene scene;
  GameLoop loop{scene};
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Offscreen(1280, 720);
  RenderSystem* render = scene.AddSystem(std::make_unique<RenderSystem>(renderer.get()));
  UISystem* ui = scene.AddSystem(std::make_unique<UISystem>(scene));
  ContentDatabase db;
  GameObject* root = nullptr;
  Image frame;

  SampleScreen() {
    db.LoadDirectory(std::string(RAGDOLL_TEST_DATA) + "/ui");
    root = db.templates().Instantiate("sample_screen", scene);
  }
  // The path starts below root. Null means either that the screen was not created or that the path
  // leads nowhere.
  GameObject* Find(const char* path) const {
    Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  Vec2 CentreOf(const char* path) const {
    Quad q = ScreenQuad(*Find(path)->GetComponent<RectTransform>());
    return (q.p[0] + q.p[2]) * 0.5f;
  }
  // Call this before PixelAt, which reads the frame kept here and not the renderer.
  Image& Draw() {
    render->DrawFrame(scene);
    EXPECT_TRUE(renderer->ReadPixels(frame));
    return frame;
  }
  Rgba8 PixelAt(int x, int yUp) const { return frame.At(x, frame.height() - 1 - yUp); }
};

// The limit applies to each channel by itself and is inclusive: 10 matches 13 but not 14. Alpha is
// not compared.
bool Same(Rgba8 a, Rgba8 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(SampleScreen, LoadsFromContentAndEntersWithItsAnimation) {
  SampleScreen s;
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(s.db.errors().empty()) << s.db.errors().front();
  auto problems = s.db.templates().Validate();
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_NE(s.root, nullptr);
  auto* animator = s.Find("SettingsPanel")->GetComponent<Animator>();
  ASSERT_NE(animator->graph(), nullptr);
  // No frame has run yet, so the entry state and its starting scale must already hold on creation.
  EXPECT_EQ(animator->currentStateName(), "Enter");
  EXPECT_NEAR(s.Find("SettingsPanel")->transform().localScale().x, 0.92f, 1e-4f);
  LogCapture quiet;  // the panel's callbacks have no receiver here
  s.loop.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(s.Find("SettingsPanel")->transform().localScale().x, 1.0f);
  EXPECT_NEAR(s.Find("SettingsPanel/MusicSlider")->GetComponent<Slider>()->value(), 0.7f, 1e-6f);
}

TEST(SampleScreen, DrawsCleanlyAndThePointerIsOverTheInterfaceExactlyWhereItIsDrawn) {
  SampleScreen s;
  s.loop.RunSeconds(0.5f);
  s.Draw();
  std::string path = ::testing::TempDir() + "ui_sample_screen.png";
  EXPECT_TRUE(s.frame.SavePng(path)) << path;

  Rgba8 background = Rgba8::From(palette::kBackdrop);
  int compared = 0;
  // Starting at 4 and stopping short of 716 and 1276 keeps the two-pixel neighbourhood below
  // inside the 1280 x 720 frame.
  for (int y = 4; y < 716; y += 9) {
    for (int x = 4; x < 1276; x += 9) {
      bool drawn = !Same(s.PixelAt(x, y), background);
      // Anti-aliased edges are partly both; compare only where the neighbourhood agrees.
      bool uniform = true;
      for (int dy = -2; dy <= 2 && uniform; ++dy) {
        for (int dx = -2; dx <= 2 && uniform; ++dx) uniform = drawn == !Same(s.PixelAt(x + dx, y + dy), background);
      }
      if (!uniform) continue;
      ++compared;
      Vec2 p{x + 0.5f, y + 0.5f};
      ASSERT_EQ(s.ui->IsPointerOverUI(p), drawn) << "at " << x << ", " << y;
    }
  }
  // The grid has 142 x 80 = 11360 points; this floor fails the test if too many were skipped as
  // edges.
  EXPECT_GT(compared, 9000);

  // The slider's fill reaches 70% of its track; the track beyond it keeps its own colour.
  Quad track = ScreenQuad(*s.Find("SettingsPanel/MusicSlider/Fill Area")->GetComponent<RectTransform>());
  // f runs along the track's width at half its height. The samples at 0.4 and 0.95 stand well
  // clear of the fill's end at 0.7.
  auto along = [&](float f) {
    Vec2 p = track.p[0] + (track.p[3] - track.p[0]) * f + (track.p[1] - track.p[0]) * 0.5f;
    return s.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(Same(along(0.4f), Rgba8::From(palette::kButton), 8));
  EXPECT_TRUE(Same(along(0.95f), Rgba8::From(palette::kPanelLight), 8));
}

TEST(SampleScreen, ButtonsAndSliderWorkAtTheirDrawnPlaces) {
  SampleScreen s;
  // By now the entry animation has reached full scale, so the places worked out below no longer
  // shift between press and release.
  s.loop.RunSeconds(0.5f);
  int ok = 0, cancel = 0;
  s.Find("SettingsPanel/OkButton")->GetComponent<Button>()->onClick.AddListener([&] { ++ok; });
  s.Find("SettingsPanel/CancelButton")->GetComponent<Button>()->onClick.AddListener([&] { ++cancel; });
  Vec2 okAt = s.CentreOf("SettingsPanel/OkButton");
  s.ui->PointerDown(0, okAt);
  s.ui->PointerUp(0, okAt);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);

  auto* slider = s.Find("SettingsPanel/MusicSlider")->GetComponent<Slider>();
  int released = 0;
  slider->onPointerReleased.AddListener([&] { ++released; });
  Vec2 knob = s.CentreOf("SettingsPanel/MusicSlider/Handle Area/Handle");
  Quad area = ScreenQuad(*s.Find("SettingsPanel/MusicSlider/Handle Area")->GetComponent<RectTransform>());
  s.ui->PointerDown(1, knob);
  // A quarter along the area but 200 above the knob: the drag goes on outside the slider, and only
  // its x sets the value.
  s.ui->PointerMove(1, {area.p[0].x + (area.p[3].x - area.p[0].x) * 0.25f, knob.y + 200});
  // Let go far from the slider, which must still hear the release and keep 0.25 instead of jumping
  // to this point.
  s.ui->PointerUp(1, {10, 10});
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
  EXPECT_EQ(released, 1);
}

}  // namespace
