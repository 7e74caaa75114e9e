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

class RenderContentTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::SpriteLibrary::Global().Clear(); }
  void TearDown() override {
    engine::SpriteLibrary::Global().Clear();
    engine::Layers::ResetToDefaults();
  }
  bool Load(std::vector<ContentDatabase::SourceFile> files) {
    engine::LogCapture quiet;
    return db.Load(std::move(files));
  }
  ContentDatabase db;
};

TEST_F(RenderContentTest, TemplateSpritesAndParticlesLoadFromContent) {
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
  EXPECT_TRUE(ps->collidesWith.Contains(9));
  EXPECT_FALSE(ps->collidesWith.Contains(0));
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderContentTest, BadSpritesAndFieldsAreReportedWithTheirPlace) {
  EXPECT_FALSE(Load({
      {"sprites/bad.json", R"({"record": "Sprite", "id": "bad", "shape": "star", "fill": "mauve"})"},
      {"props/a.json", R"({"root": {"name": "A", "components": [
          {"type": "SpriteRenderer", "sprite": "nowhere"}]}})"},
  }));
  std::string all = ::testing::PrintToString(db.errors());
  EXPECT_THAT(all, ::testing::HasSubstr("star"));
  EXPECT_THAT(all, ::testing::HasSubstr("mauve"));
  EXPECT_THAT(all, ::testing::HasSubstr("nowhere"));
}

}  // namespace
