/*
 * Checks shapes from their JSON description to finished pixels. A description is parsed into a
 * ShapeDesc, its signed distance tells inside from outside, and rasterising it gives a sprite
 * whose pivot is the shape's own origin. Such a sprite keeps its shape, so it can be drawn again
 * at another pixel height, and the latest of those sizes are kept with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Palette.h"
#include "engine/render/Shape.h"

namespace {

using engine::ShapeDesc;
using engine::ShapeKind;
using engine::Vec2;

TEST(ShapeTest, DistanceIsNegativeInsideAndZeroOnTheEdge) {
  struct Case {
    const char* json;
    Vec2 inside, edge, outside;
  };
  // The outside points are chosen near the corners. For the rounded box, (0.99, 0.49) is within
  // the 2 by 1 rectangle but about 0.27 from the corner circle's centre at (0.8, 0.3), more than
  // the radius of 0.2. The last two cases are the same triangle with its points in opposite order,
  // since the sign must not depend on the winding.
  const Case cases[] = {
      {R"({"shape": "circle", "radius": 1})", {0.5f, 0}, {0, 1}, {1.2f, 0}},
      {R"({"shape": "roundedBox", "size": [2, 1], "radius": 0.2})", {0.9f, 0.4f}, {1, 0}, {0.99f, 0.49f}},
      {R"({"shape": "capsule", "size": [3, 1]})", {1.4f, 0}, {1.5f, 0}, {1.45f, 0.45f}},
      {R"({"shape": "capsule", "size": [1, 3]})", {0, 1.4f}, {0, -1.5f}, {0.45f, 1.45f}},
      {R"({"shape": "polygon", "points": [[0, 0], [2, 0], [0, 2]]})", {0.5f, 0.5f}, {1, 1}, {1.2f, 1.2f}},
      {R"({"shape": "polygon", "points": [[0, 2], [2, 0], [0, 0]]})", {0.5f, 0.5f}, {1, 0}, {-0.1f, 1}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto d = ShapeDesc::FromJson(nlohmann::json::parse(c.json), error);
    ASSERT_TRUE(d) << c.json << ": " << error;
    EXPECT_LT(engine::ShapeDistance(*d, c.inside), 0) << c.json;
    EXPECT_NEAR(engine::ShapeDistance(*d, c.edge), 0, 1e-4f) << c.json;
    EXPECT_GT(engine::ShapeDistance(*d, c.outside), 0) << c.json;
  }
}

TEST(ShapeTest, BadDescriptionsSayWhatIsWrong) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"shape": "star"})", "unknown kind"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})", "at least three"},
      {R"({"fill": "mauve"})", "fill"},
      {R"({"size": 3})", "size"},
      {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ShapeDesc::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
    // The message has to name the faulty part, so a description refused for some other reason does
    // not pass.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " gave " << error;
  }
}

TEST(ShapeTest, ColoursComeFromThePaletteHexOrFloats) {
  EXPECT_EQ(engine::ParseColor("wood"), engine::palette::kWood);
  EXPECT_EQ(engine::ParseColor("#ff0000"), (engine::Color{1, 0, 0, 1}));
  // Eight hex digits carry alpha in the last two: 80 is 128. Three floats, as in the next check,
  // get an alpha of 1.
  EXPECT_EQ(engine::ParseColor("#00ff0080"), engine::Color::FromRgba8(0, 255, 0, 128));
  EXPECT_EQ(engine::ParseColor(nlohmann::json::parse("[0.5, 0.25, 1]")), (engine::Color{0.5f, 0.25f, 1, 1}));
  // Five digits fit neither the six-digit nor the eight-digit form, so there is no colour.
  EXPECT_FALSE(engine::ParseColor("#12345"));
}

TEST(ShapeTest, RasterisedShapeHasOutlineSoftEdgeAndPivotAtItsOrigin) {
  ShapeDesc d;
  d.kind = ShapeKind::Circle;
  d.size = {1, 1};
  d.fill = engine::palette::kYellow;
  d.outline = engine::palette::kOutline;
  d.outlineWidth = 0.1f;
  d.pixelsPerUnit = 100;
  auto s = engine::RasterizeShape(d);
  ASSERT_TRUE(s && s->texture);
  const engine::Image& img = *s->texture;
  // One unit at 100 pixels is 100, and the margins make it 104, or 1.04 units. The tolerance
  // allows one pixel of rounding.
  EXPECT_NEAR(s->size().x, 1.04f, 0.011f);  // the shape plus a two-pixel margin each side
  EXPECT_NEAR(s->pivot.x, 0.5f, 1e-3f);
  int cx = img.width() / 2, cy = img.height() / 2;
  EXPECT_EQ(img.At(0, 0).a, 0);
  EXPECT_EQ(img.At(cx, cy).a, 255);
  // The outline band is near the outline colour, the middle near the fill.
  engine::Rgba8 band = img.At(cx + 45, cy);
  // The radius is 50 pixels and the outline 10, so a point 45 pixels out is in the middle of a
  // band running inward from the rim.
  EXPECT_LT(band.r, 60);
  EXPECT_GT(img.At(cx, cy).r, 180);
  // The rim pixel is partly covered: anti-aliased, not cut.
  int partial = 0;
  // Walks from the centre to the right edge and counts the pixels that are neither clear nor
  // solid.
  for (int x = cx; x < img.width(); ++x) partial += img.At(x, cy).a > 0 && img.At(x, cy).a < 255;
  EXPECT_GE(partial, 1);

  ShapeDesc tri;
  tri.kind = ShapeKind::Polygon;
  tri.points = {{0, 0}, {1, 0}, {0, 2}};
  auto t = engine::RasterizeShape(tri);
  // The pivot is the polygon's own (0, 0): its bottom-left corner, two margin pixels in.
  EXPECT_NEAR(t->localMin().x, -0.02f, 1e-3f);
  EXPECT_NEAR(t->localMin().y, -0.02f, 1e-3f);
}

TEST(ShapeTest, AShapeIsDrawnAgainAtTheHeightItShowsAndTheSizesAreKept) {
  ShapeDesc d;
  d.kind = ShapeKind::Circle;
  d.size = {1, 1};
  d.pixelsPerUnit = 160;
  auto s = engine::RasterizeShape(d, "disc");
  ASSERT_TRUE(s && s->shape);
  ASSERT_EQ(s->rect.height, 164);
  for (int pixels : {69, 42, 7}) {
    auto small = engine::RedrawnAtHeight(*s, pixels);
    ASSERT_TRUE(small && small->texture) << pixels;
    EXPECT_EQ(small->rect.height, pixels);
    EXPECT_EQ(small->rect.width, pixels) << "a round shape stays round";
    EXPECT_EQ(small->texture->At(pixels / 2, pixels / 2).a, 255);
    // Compares pointers: the second request must return the same sprite, not an equal one drawn
    // anew.
    EXPECT_EQ(engine::RedrawnAtHeight(*s, pixels), small) << "asked again, the kept one";
  }
  // Null means there is nothing to redraw. The sprite is already 160 + 4 = 164 pixels tall.
  EXPECT_EQ(engine::RedrawnAtHeight(*s, 164), nullptr) << "already that size";
  EXPECT_EQ(engine::RedrawnAtHeight(*s, 0), nullptr);
  engine::Sprite image;
  EXPECT_EQ(engine::RedrawnAtHeight(image, 40), nullptr) << "an image has no shape to draw again";
  // Twenty different heights are asked for, far more than may be kept, so the older ones have to
  // be dropped.
  for (int pixels = 10; pixels < 30; ++pixels) engine::RedrawnAtHeight(*s, pixels);
  EXPECT_LE(s->redrawn.size(), 6u) << "only the last few sizes are kept";
}

}  // namespace
