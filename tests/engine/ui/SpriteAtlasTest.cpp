/*
 * Registers three sprites, loads an atlas record that lists two of them, and checks what GetSprite
 * returns for a listed id, an unlisted one and names without a match.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

using namespace engine;

TEST(SpriteAtlas, FindsSpritesByIdOrByTheLastPartOfTheirName) {
  // The loose coin is registered but not listed in the record, so a lookup that went past the
  // atlas would return it and show a different name.
  for (const char* id : {"uitest/atlas/coin", "uitest/atlas/lock", "uitest/loose/coin"}) {
    SpriteLibrary::Global().Register(id, Sprite::FromImage(std::make_shared<Image>(4, 4), 100, {0.5f, 0.5f}, id));
  }
  ContentDatabase db;
  db.Load({{"ui/atlas.json", R"({"record": "SpriteAtlas", "sprites": ["uitest/atlas/coin", "uitest/atlas/lock"]})"}});
  ASSERT_TRUE(db.errors().empty()) << db.errors().front();
  auto* atlas = db.Get<ui::SpriteAtlas>("ui/atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetSprite("uitest/atlas/lock")->name, "uitest/atlas/lock");
  // The loose coin's name finds the atlas' coin, which is what swapping a sprite asks.
  EXPECT_EQ(atlas->GetSprite("uitest/loose/coin")->name, "uitest/atlas/coin");
  EXPECT_EQ(atlas->GetSprite("gem"), nullptr);
  EXPECT_EQ(atlas->GetSprite(""), nullptr);
}

}  // namespace
