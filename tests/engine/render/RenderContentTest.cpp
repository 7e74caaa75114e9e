// The drawing components and sprites as content writes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::ContentDatabase;

// The sprite library and the layer table are shared by the whole process, so the library is
// emptied before and after each test. Otherwise a sprite made for one test's database could be
// handed to the next test under the same id.
class RenderContentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SpriteLibrary::Global().Clear(); }
  void TearDown() override {
    engine::SpriteLibrary::Global().Clear();
    engine::Layers::ResetToDefaults();
  }
  // The log capture lasts only as long as this call. Tests read what went wrong from db.errors()
  // afterwards, so a false result can be explained in the failure message.
  bool Load(std::vector<ContentDatabase::SourceFile> files) {
    engine::LogCapture quiet;
    return db.Load(std::move(files));
  }
  ContentDatabase db;
};

TEST_F(RenderContentTest, ASpriteCarriesLayersPaintedOverItAtTheirOffsets) {
  // The load succeeds even though the second sprite has a layer polygon of two points. That fault
  // only shows when the library is asked for the sprite, as the last check does.
  ASSERT_TRUE(Load({
      {"sprites/head.json", R"({"record": "Sprite", "id": "head", "shape": "circle", "size": [1, 1],
          "fill": "#ffffff", "outlineWidth": 0, "shading": 0, "pixelsPerUnit": 100,
          "layers": [{"shape": "circle", "size": [0.2, 0.2], "offset": [0.25, 0.1], "fill": "#000000",
                      "outlineWidth": 0, "shading": 0},
                     {"shape": "roundedBox", "size": [0.2, 0.2], "offset": [0, 0.6], "fill": "#ff0000",
                      "outlineWidth": 0, "shading": 0}]})"},
      {"sprites/bad.json", R"({"record": "Sprite", "id": "bad", "shape": "circle",
          "layers": [{"shape": "polygon", "points": [[0, 0], [1, 0]]}]})"},
  })) << ::testing::PrintToString(db.errors());
  auto head = engine::SpriteLibrary::Global().Get("head", &db);
  ASSERT_TRUE(head && head->texture);
  const engine::Image& img = *head->texture;
  // The picture grows upward to hold the red square above the circle: 1.2 units tall.
  EXPECT_NEAR(img.height(), 120 + 4, 1);
  // The eye reaches x = 0.25 + 0.1 = 0.35, inside the circle's radius of 0.5, so it does not widen
  // the picture: 100 pixels and a two-pixel margin on each side.
  EXPECT_EQ(img.width(), 100 + 4);
  auto at = [&](float x, float y) {  // a point around the circle's centre; the picture's top is at 0.7
    // Rows count downward from the top, so y is subtracted from 0.7, the upper edge of the red
    // square. The point (0.25, 0.1) lands on column 2 + 75 = 77, around row 62.
    return img.At(2 + static_cast<int>((x + 0.5f) * 100), 2 + static_cast<int>((0.7f - y) * 100));
  };
  EXPECT_EQ(at(0.25f, 0.1f).r, 0) << "the eye is painted over the head";
  EXPECT_EQ(at(-0.25f, 0.1f).r, 255) << "the head shows beside it";
  // Green tells the red square from the white head, which has red at 255 as well.
  EXPECT_EQ(at(0, 0.6f).g, 0);
  EXPECT_EQ(at(0, 0.6f).r, 255) << "a layer past the shape's edge shows too";
  engine::LogCapture quiet;
  EXPECT_EQ(engine::SpriteLibrary::Global().Get("bad", &db), nullptr) << "a layer's polygon needs three points";
}

TEST_F(RenderContentTest, TemplateSpritesAndParticlesLoadFromContent) {
  // The project file names layer 9 "Ground", and the particle system's collidesWith refers to it
  // by that name. TearDown puts the layer names back, so the name does not outlive the test.
  ASSERT_TRUE(Load({
      {"project.json", R"({"layers": {"9": "Ground"}})"},
      {"sprites/crate.json", R"({"record": "Sprite", "id": "props/crate", "shape": "roundedBox",
          "size": [1, 1], "fill": "wood", "outline": "#151a22", "pixelsPerUnit": 50})"},
      {"props/crate.json", R"({"root": {"name": "Crate", "components": [
          {"type": "SpriteRenderer", "sprite": "props/crate", "sortingLayerName": "Foreground",
           "sortingOrder": 3, "color": [1, 1, 1, 0.5], "flipX": true},
          {"type": "ParticleSystem", "bursts": [{"time": 0.1, "count": 4}], "shape": "Circle",
           "simulationSpace": "World", "collisionEnabled": true, "collidesWith": ["Ground"],
           "startSpeed": {"min": 1, "max": 3}, "stopAction": "Destroy", "playOnAwake": false}]}})"},
  })) << ::testing::PrintToString(db.errors());
  engine::Scene scene;
  // The template goes by its file's path without the extension, while the sprite goes by the id in
  // its record. Both are "props/crate" here, and neither hides the other.
  engine::GameObject* crate = db.templates().Instantiate("props/crate", scene);
  ASSERT_NE(crate, nullptr);
  auto* sr = crate->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  EXPECT_EQ(sr->sortingLayerName, "Foreground");
  EXPECT_EQ(sr->sortingOrder, 3);
  EXPECT_TRUE(sr->flipX);
  EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
  EXPECT_FLOAT_EQ(sr->sprite->pixelsPerUnit, 50);
  EXPECT_EQ(sr->sprite->texture->width(), 54);  // 50 px and a two-pixel margin on each side
  auto* ps = crate->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(ps->burstCount(), 1);
  EXPECT_FLOAT_EQ(ps->GetBurst(0).count, 4);
  EXPECT_EQ(ps->shape, engine::ParticleShape::Circle);
  EXPECT_EQ(ps->simulationSpace, engine::SimulationSpace::World);
  EXPECT_EQ(ps->stopAction, engine::ParticleStopAction::Destroy);
  // The list of names has become a set of layer numbers: "Ground" gives 9, and layer 0, which was
  // not listed, stays out.
  EXPECT_TRUE(ps->collidesWith.Contains(9));
  EXPECT_FALSE(ps->collidesWith.Contains(0));
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderContentTest, BadSpritesAndFieldsAreReportedWithTheirPlace) {
  // Unlike a polygon with too few points, an unknown shape, an unknown colour and a reference to a
  // sprite that does not exist all make the load itself fail.
  EXPECT_FALSE(Load({
      {"sprites/bad.json", R"({"record": "Sprite", "id": "bad", "shape": "star", "fill": "mauve"})"},
      {"props/a.json", R"({"root": {"name": "A", "components": [
          {"type": "SpriteRenderer", "sprite": "nowhere"}]}})"},
  }));
  // The errors are joined into one string, so the checks depend neither on their order nor on
  // their number. The sprite has two faults and both must be named, so checking cannot stop at the
  // first.
  std::string all = ::testing::PrintToString(db.errors());
  EXPECT_THAT(all, ::testing::HasSubstr("star"));
  EXPECT_THAT(all, ::testing::HasSubstr("mauve"));
  EXPECT_THAT(all, ::testing::HasSubstr("nowhere"));
}

}  // namespace
