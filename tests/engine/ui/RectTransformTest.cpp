#include <gtest/gtest.h>

#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

Vec2 Corner(GameObject* o, int i) {
  Vec3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[i].x, c[i].y};
}

struct ScreenCase {
  Vec2 screen;
  float scale;
  Vec2 canvasSize;
};

class CanvasScaling : public testing::TestWithParam<ScreenCase> {};

// The whole reference layout stays visible; the spare length widens or heightens the canvas
// so elements anchored to the edges stay on the window's edges.
TEST_P(CanvasScaling, FitsTheReferenceLayoutAndKeepsEdgesOnTheWindow) {
  const ScreenCase& c = GetParam();
  UITestScene s(c.screen);
  EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-4f);
  ExpectNear(s.canvas->size(), c.canvasSize, "canvas size");

  // A 200 x 100 box in the upper-right corner, 20 units in from both edges.
  GameObject* box = s.Element("Box", nullptr, {-20, -20}, {200, 100}, {1, 1});
  box->GetComponent<RectTransform>()->SetPivot({1, 1});
  ExpectNear(Corner(box, 2), {c.screen.x - 20 * c.scale, c.screen.y - 20 * c.scale}, "upper-right corner");
  ExpectNear(Corner(box, 0), {c.screen.x - 220 * c.scale, c.screen.y - 120 * c.scale}, "lower-left corner");
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(ScreenCase{{1920, 1080}, 1, {1920, 1080}},
                                         ScreenCase{{1280, 720}, 2.0f / 3, {1920, 1080}},
                                         ScreenCase{{2560, 1080}, 1, {2560, 1080}},   // 21:9
                                         ScreenCase{{1024, 768}, 1024.0f / 1920, {1920, 1440}}));  // 4:3

TEST(RectTransform, StretchedAnchorsFollowTheParentAndNestedBoxesCompose) {
  UITestScene s({960, 540});  // half scale
  GameObject* panel = s.Element("Panel", nullptr, {0, 0}, {800, 600});
  GameObject* bar = s.Element("Bar", panel, {0, 0}, {0, 0});
  bar->GetComponent<RectTransform>()->Stretch(10, 500, 10, 20);  // a strip 80 units tall at the top
  Rect r = bar->GetComponent<RectTransform>()->rect();
  EXPECT_FLOAT_EQ(r.width, 780);
  EXPECT_FLOAT_EQ(r.height, 80);
  // Panel: canvas centre (960, 540) ± (400, 300) → lower-left (560, 240); bar from (570, 740).
  ExpectNear(Corner(bar, 0), Vec2{570, 740} * 0.5f, "bar lower-left");
  ExpectNear(Corner(bar, 2), Vec2{1350, 820} * 0.5f, "bar upper-right");

  // Resizing the parent moves the stretched child with it.
  panel->GetComponent<RectTransform>()->SetSizeDelta({1000, 600});
  ExpectNear(Corner(bar, 2), Vec2{1450, 820} * 0.5f, "after the panel grew");
}

TEST(RectTransform, MovesThroughTheTransformBecomeTheAnchoredPosition) {
  UITestScene s;  // reference size: one canvas unit is one pixel
  GameObject* popup = s.Element("Popup", nullptr, {0, 0}, {100, 40});
  popup->transform().SetPosition({300, 200, 0});  // a screen point
  s.ui->RebuildLayout();
  ExpectNear(Vec2(popup->transform().position()), {300, 200}, "kept by the layout");
  ExpectNear(popup->GetComponent<RectTransform>()->anchoredPosition, {300 - 960, 200 - 540}, "anchored");
  popup->transform().Translate({0, 50, 0});
  s.loop.RunFrames(1);
  ExpectNear(Vec2(popup->transform().position()), {300, 250}, "after a frame");
}

TEST(RectTransform, HitTestingFollowsRotationScaleAndPivot) {
  UITestScene s;
  GameObject* o = s.Element("Bar", nullptr, {0, 0}, {400, 40});
  auto* rt = o->GetComponent<RectTransform>();
  Vec2 centre{960, 540};
  EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{190, 0}));
  EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vec2{0, 30}));

  o->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vec2{190, 0}));
  EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{0, 190}));

  o->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vec2{0, 190}));
  EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{0, 90}));

  o->transform().SetLocalScale({0, 1, 1});  // scaled away: nothing to hit
  EXPECT_FALSE(rt->ContainsScreenPoint(centre));
}

}  // namespace
