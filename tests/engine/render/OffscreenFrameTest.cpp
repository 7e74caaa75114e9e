/*
 * Checks whole frames of the render system: where sprites land, what covers what, material values,
 * lights and depth of field. Tests fill the fixture's scene, call Frame and compare pixels, either
 * by screen position with PixelAt or by world point with WorldPixel. Both read the last frame
 * drawn, so values kept for a comparison are copied out before the next Frame. The scene is drawn
 * without a game loop, so queued work such as destroying objects has to be run by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Light2D.h"
#include "engine/render/PostProcessVolume.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Vec2;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class OffscreenFrameTest : public OffscreenFixture {};

TEST_F(OffscreenFrameTest, SpriteLandsOnItsWorldPoint) {
  AddSprite("square", Square(2, kRed), {3, 1, 0});
  Frame();
  // 2 units across at 18 px per unit: 36 px centred on screen (160 + 54, 90 + 18).
  EXPECT_TRUE(Near(PixelAt(214, 108), kRed));
  // The half width is 18 pixels, so 16 is just inside the square and 21 just outside. The
  // two-pixel margin keeps the probes off the edge itself.
  EXPECT_TRUE(Near(PixelAt(214 - 16, 108 + 16), kRed));
  EXPECT_TRUE(Near(PixelAt(214 + 16, 108 - 16), kRed));
  EXPECT_TRUE(Near(PixelAt(214 - 21, 108), kBackground));
  EXPECT_TRUE(Near(PixelAt(214, 108 + 21), kBackground));
  EXPECT_TRUE(Near(PixelAt(160, 90), kBackground));
}

TEST_F(OffscreenFrameTest, SpriteFollowsTheCamera) {
  AddSprite("square", Square(1, kRed), {0, 0, 0});
  camera->transform().SetPosition({-4, 2, -10});
  camera->orthographicSize = 2.5f;  // 36 px per unit
  Frame();
  // The square at the origin is 4 units right of the camera and 2 below it: 4 * 36 = 144 and 2 *
  // 36 = 72 pixels from the centre of the screen.
  EXPECT_TRUE(Near(PixelAt(160 + 144, 90 - 72), kRed));
  EXPECT_TRUE(Near(PixelAt(160, 90), kBackground));
}

TEST_F(OffscreenFrameTest, HigherOrderDrawsOnTopWithinALayerAndLayersBeatOrders) {
  struct Case {
    int redOrder, blueOrder;
    const char* redLayer;
    const char* blueLayer;
    Color expected;
  };
  // The last two rows set layer against order: red wins with -5 against 7 because its layer is in
  // front, and loses with 9 against 0 because its layer is behind.
  const Case cases[] = {
      {1, 0, "Default", "Default", kRed},
      {0, 1, "Default", "Default", kBlue},
      {-5, 7, "Foreground", "Default", kRed},
      {9, 0, "Background", "Default", kBlue},
  };
  for (const Case& c : cases) {
    auto* red = AddSprite("red", Square(2, kRed), {0, 0, 0}, c.redOrder);
    // Red covers x from -1 to 1 and blue from -0.5 to 1.5, so the probe at 0.25 lies in both and
    // shows whichever was drawn last.
    auto* blue = AddSprite("blue", Square(2, kBlue), {0.5f, 0, 0}, c.blueOrder);
    red->sortingLayerName = c.redLayer;
    blue->sortingLayerName = c.blueLayer;
    Frame();
    EXPECT_TRUE(Near(WorldPixel({0.25f, 0}), c.expected))
        << c.redLayer << "/" << c.redOrder << " against " << c.blueLayer << "/" << c.blueOrder;
    scene.Destroy(&red->gameObject());
    scene.Destroy(&blue->gameObject());
    // Destroy alone leaves the removal for later. Without this call the squares of one case could
    // still be drawn in the next.
    scene.ProcessDestroys();
  }
}

TEST_F(OffscreenFrameTest, ProgressRevealsTheSplatFromNothingToWhole) {
  auto* splat = AddSprite("splat", Square(4, kRed), {0, 0, 0});
  splat->materialName = "BloodSplat";
  // Draws a new frame on every call, so a count always belongs to the _Progress set just before
  // it.
  auto countRed = [&] {
    Frame();
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) n += frame.At(x, y).r > 128;
    return n;
  };
  splat->material().SetFloat("_Progress", 0);
  EXPECT_EQ(countRed(), 0);
  splat->material().SetFloat("_Progress", 0.3f);
  int partial = countRed();
  splat->material().SetFloat("_Progress", 1);
  int whole = countRed();
  // 72 * 4 is one pixel along each of the four sides, which leaves room for how edges are rounded.
  EXPECT_NEAR(whole, 72 * 72, 72 * 4);  // 4 units at 18 px
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, whole / 2);
  EXPECT_TRUE(Near(WorldPixel({0, 0}), kRed));
  splat->material().SetFloat("_Progress", 2.5f);  // above 1 still shows the whole splat
  EXPECT_EQ(countRed(), whole);
}

TEST_F(OffscreenFrameTest, OwnMaterialValuesTouchNoOtherRenderer) {
  auto* a = AddSprite("a", Square(2, kRed), {-3, 0, 0});
  auto* b = AddSprite("b", Square(2, kRed), {3, 0, 0});
  a->materialName = b->materialName = "BloodSplat";
  a->material().SetFloat("_Progress", 1);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-3, 0}), kRed));
  EXPECT_TRUE(Near(WorldPixel({3, 0}), kBackground));
  // The -1 is the fallback for a value that was not set, so b must not see the 1 given to a,
  // although both use the same material name.
  EXPECT_EQ(b->material().GetFloat("_Progress", -1), -1);
}

TEST_F(OffscreenFrameTest, LightBrightensItsAreaOnly) {
  // Larger than the view, which is under 18 units wide, and dark enough to leave room for
  // brightening.
  AddSprite("floor", Square(20, Color{0.3f, 0.3f, 0.3f, 1}), {0, 0, 0});
  Frame();
  engine::Rgba8 before = WorldPixel({2, 0});
  engine::Rgba8 farBefore = WorldPixel({-6, 0});
  engine::GameObject* lamp = scene.CreateObject("lamp");
  lamp->transform().SetPosition({2, 0, 0});
  auto* light = lamp->AddComponent<engine::Light2D>();
  light->color = {1, 0.8f, 0.5f, 1};
  light->intensity = 5;
  light->pointLightOuterRadius = 2;
  Frame();
  engine::Rgba8 after = WorldPixel({2, 0});
  EXPECT_GT(after.r, before.r + 60);
  EXPECT_GT(after.g, before.g + 40);
  // This point is 8 units from a lamp that reaches 2, so it must match exactly and not just
  // nearly.
  EXPECT_EQ(WorldPixel({-6, 0}), farBefore);
  EXPECT_EQ(system->lastFrame().lights, 1);
}

TEST_F(OffscreenFrameTest, DepthOfFieldBlursTheWorldButNotOverlays) {
  AddSprite("square", Square(2, kRed), {0, 0, 0});
  // Counts the calls of the overlay, despite its name: one for each frame, so two at the end. The
  // overlay holds it by reference, so no frame may be drawn once this test body has ended.
  int overlayPixel = 0;
  system->AddOverlay(0, [&](engine::IRenderer& out) {
    out.FillRect({10, 10}, {30, 30}, kBlue);
    ++overlayPixel;
  });
  auto* volume = scene.CreateObject("volume")->AddComponent<engine::PostProcessVolume>();
  volume->depthOfField.active = true;
  volume->depthOfField.blurRadius = 16;
  Frame();
  EXPECT_TRUE(system->lastFrame().blurred);
  // The square's hard edge is smeared: just outside it there is some red, inside less than full.
  engine::Rgba8 edgeOut = WorldPixel({1.3f, 0});
  // The square ends at x = 1, so 1.3 is about 5 pixels outside and 0.8 about 4 inside, both within
  // reach of the blur.
  EXPECT_GT(edgeOut.r, 20);
  EXPECT_LT(WorldPixel({0.8f, 0}).r, 250);
  EXPECT_TRUE(Near(PixelAt(20, 20), kBlue));
  volume->depthOfField.active = false;
  Frame();
  EXPECT_TRUE(Near(WorldPixel({1.3f, 0}), kBackground));
  EXPECT_EQ(overlayPixel, 2);
}

}  // namespace
}  // namespace render_test
