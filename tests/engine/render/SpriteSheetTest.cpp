// Sprites packed on shared sheets: where packing puts them, that a packed sprite draws what it
// drew on its own texture, and the library making a content sheet's sprites together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RevealMask.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheet.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

using engine::Image;
using engine::PixelRect;
using engine::Rgba8;
using engine::Sprite;
using engine::SpriteSheet;

// Taken from the class itself, so the checks follow the packer if the gutter changes.
constexpr int kGutter = SpriteSheet::kGutter;

// A picture whose every pixel tells which sprite and where it is from.
std::shared_ptr<Sprite> Labelled(int label, int w, int h) {
  // Red holds the label, green the column and blue the row, so a pixel copied from the wrong
  // sprite or the wrong place differs from what is expected. This works while all three stay below
  // 256.
  auto img = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->Set(x, y, {static_cast<uint8_t>(label), static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255});
  img->MarkChanged();
  return Sprite::FromImage(img, 100, {0.5f, 0.5f});
}

// The padded box a packed sprite takes on its sheet.
PixelRect Padded(const Sprite& s) {
  return {s.rect.x - kGutter, s.rect.y - kGutter, s.rect.width + 2 * kGutter, s.rect.height + 2 * kGutter};
}

// Boxes that only touch do not overlap: with one spanning x from 0 to 10 and the next starting at
// 10, the test 10 < 10 fails.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SpriteSheetPacking, EverySpriteLiesApartInsideItsSheetWithItsOwnEdgeAroundIt) {
  constexpr int kSide = 128;
  std::vector<std::shared_ptr<Sprite>> sprites;
  // The remainders spread the sizes over 5 to 27 by 4 to 22 pixels, mixed but the same on every
  // run.
  for (int i = 0; i < 60; ++i) sprites.push_back(Labelled(i, 5 + (i * 7) % 23, 4 + (i * 11) % 19));
  // Packing has to put up with a null entry. It stays in the list, so the indices of the other
  // sprites do not move.
  sprites.push_back(nullptr);
  // With a gutter on both sides this sprite is one pixel wider than the sheet, the smallest width
  // that cannot fit.
  auto tooWide = Labelled(200, kSide - 2 * kGutter + 1, 10);
  sprites.push_back(tooWide);
  // Holding the texture keeps it alive, so the later pointer comparison cannot match a new image
  // at a reused address.
  const std::shared_ptr<const Image> tooWideTexture = tooWide->texture;
  std::vector<PixelRect> before;
  // Packing changes the sprites in place, giving them a new texture and a new rectangle, so the
  // old rectangles have to be copied first.
  for (auto& s : sprites) before.push_back(s ? s->rect : PixelRect{});

  std::vector<std::shared_ptr<const Image>> sheets = SpriteSheet::Pack(sprites, kSide);

  // More than one sheet's worth: a full sheet starts another.
  ASSERT_GE(sheets.size(), 2u);
  for (auto& sheet : sheets) {
    EXPECT_LE(sheet->width(), kSide);
    EXPECT_LE(sheet->height(), kSide);
  }
  EXPECT_EQ(tooWide->texture, tooWideTexture) << "too large for a sheet: keeps its own";
  EXPECT_EQ(tooWide->rect.x, 0);
  // Only the first 60 entries are checked here. The null one and the one that is too wide come
  // after them.
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    const Sprite& s = *sprites[i];
    ASSERT_TRUE(std::find(sheets.begin(), sheets.end(), s.texture) != sheets.end());
    EXPECT_EQ(s.rect.width, before[i].width);
    EXPECT_EQ(s.rect.height, before[i].height);
    PixelRect p = Padded(s);
    ASSERT_GE(p.x, 0);
    ASSERT_GE(p.y, 0);
    ASSERT_LE(p.x + p.width, s.texture->width());
    ASSERT_LE(p.y + p.height, s.texture->height());
    // Looking only at earlier sprites compares each pair once. Sprites on different sheets may
    // have the same coordinates, so those pairs are skipped.
    for (int j = 0; j < i; ++j) {
      if (sprites[j]->texture == s.texture) {
        EXPECT_FALSE(Overlap(p, Padded(*sprites[j]))) << "with " << j;
      }
    }
    // The picture itself, and around it copies of its nearest edge pixel.
    int wrong = 0;
    // Runs one gutter past the sprite on every side. Clamping gives the expected source pixel:
    // column -1 must repeat column 0, and column width must repeat column width - 1. Wrong pixels
    // are counted so that a bad sprite gives one failure and not hundreds.
    for (int y = -kGutter; y < s.rect.height + kGutter; ++y) {
      for (int x = -kGutter; x < s.rect.width + kGutter; ++x) {
        int cx = std::clamp(x, 0, s.rect.width - 1), cy = std::clamp(y, 0, s.rect.height - 1);
        Rgba8 want{static_cast<uint8_t>(i), static_cast<uint8_t>(cx), static_cast<uint8_t>(cy), 255};
        wrong += !(s.texture->At(s.rect.x + x, s.rect.y + y) == want);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The largest difference in any channel of any pixel.
int MaxDifference(const Image& a, const Image& b) {
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  // The loop below uses one index for both images, so with different sizes it would compare
  // unrelated pixels or read past the end. 255 is the largest difference there can be, so callers
  // expecting 0 fail too.
  if (a.width() != b.width() || a.height() != b.height()) return 255;
  int most = 0;
  for (int i = 0; i < a.width() * a.height(); ++i) {
    Rgba8 p = a.data()[i], q = b.data()[i];
    // The channels widen to int before the subtraction, so a negative difference does not wrap.
    // Alpha is not compared.
    most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
  }
  return most;
}

class SpriteSheetDrawing : public OffscreenFixture {
 protected:
  // The eye sits off centre, so a picture that was mirrored or shifted by mistake would not match.
  // Each call returns a new description, and rasterising it gives a separate sprite that can be
  // packed without touching the loose one.
  static engine::ShapeDesc Badge() {
    engine::ShapeDesc d;
    d.kind = engine::ShapeKind::RoundedBox;
    d.size = {1.4f, 1.0f};
    d.radius = 0.2f;
    d.fill = {0.9f, 0.3f, 0.2f, 1};
    d.gradient = engine::Color{0.2f, 0.3f, 0.9f, 1};
    d.pixelsPerUnit = 24;
    engine::ShapeDesc eye;
    eye.kind = engine::ShapeKind::Circle;
    eye.size = {0.3f, 0.3f};
    eye.offset = {0.3f, 0.1f};
    eye.fill = {1, 1, 0.2f, 1};
    d.layers.push_back(eye);
    return d;
  }
  // An image sprite with no transparent margin: its edge is where bleeding would show.
  static std::shared_ptr<Sprite> Opaque() {
    // The colours change with column and row and stay within a byte: at most 20 * 11 = 220 in red
    // and 25 * 8 = 200 in blue.
    auto img = std::make_shared<Image>(12, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) img->Set(x, y, {static_cast<uint8_t>(20 * x), 90, static_cast<uint8_t>(25 * y), 255});
    img->MarkChanged();
    return Sprite::FromImage(img, 12);
  }
  // Bright white blocks packed around the sprites under test.
  static std::shared_ptr<Sprite> Neighbour() {
    // White is far from the colours of the sprites under test, so even a slight blend across the
    // gutter changes a channel.
    return Sprite::FromImage(std::make_shared<Image>(10, 10, Rgba8{255, 255, 255, 255}), 10);
  }
};

TEST_F(SpriteSheetDrawing, APackedSpriteDrawsTheSamePixelsAsOnItsOwnTexture) {
  std::shared_ptr<Sprite> loose[] = {engine::RasterizeShape(Badge()), Opaque()};
  std::vector<std::shared_ptr<Sprite>> packed;
  for (int i = 0; i < 6; ++i) packed.push_back(Neighbour());
  packed.insert(packed.begin() + 2, engine::RasterizeShape(Badge()));
  // The second insertion comes after the first one's place, so the badge stays at index 2 and the
  // opaque image ends at 5, each with white blocks on both sides.
  packed.insert(packed.begin() + 5, Opaque());
  // These pointers are taken before packing and stay good, because packing changes the sprites
  // themselves and does not replace them.
  std::shared_ptr<Sprite> onSheet[] = {packed[2], packed[5]};
  auto sheets = SpriteSheet::Pack(packed, 256);
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(onSheet[0]->texture, onSheet[1]->texture);

  struct Pose {
    engine::Vec3 at;
    float angle;  // degrees
    engine::Vec3 scale;
    bool flipX;
    float reveal;  // progress of the "Reveal" rule; 0 draws plainly
  };
  const Pose poses[] = {
      {{-6, 3, 0}, 0, {1, 1, 1}, false, 0},        // upright, pixel for pixel
      {{-2, 2.5f, 0}, 0, {2.7f, 2.7f, 1}, false, 0},  // magnified
      {{3, 2.5f, 0}, 0, {0.6f, 0.6f, 1}, true, 0},  // shrunk and mirrored
      {{-5, -2, 0}, 35, {1.3f, 1.3f, 1}, false, 0},  // turned
      {{1, -2.5f, 0}, -120, {2.2f, 1.6f, 1}, false, 0},
      {{5, -2, 0}, 20, {1.5f, 1.5f, 1}, false, 0.55f},  // half revealed
  };
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "drawn shape" : "opaque image");
    std::vector<engine::SpriteRenderer*> drawn;
    for (const Pose& p : poses) {
      engine::SpriteRenderer* sr = AddSprite("s", loose[which], p.at);
      sr->transform().SetEulerAngles({0, 0, p.angle});
      sr->transform().SetLocalScale(p.scale);
      sr->flipX = p.flipX;
      if (p.reveal > 0) {
        sr->materialName = "Reveal";
        sr->material().SetFloat("_Progress", p.reveal);
      }
      drawn.push_back(sr);
    }
    // The loose sprites are drawn and read back first. Then the same renderers are given the
    // packed sprites and drawn again, so the texture is the only thing that differs between the
    // two pictures.
    Image alone;
    system->DrawFrame(scene);
    ASSERT_TRUE(renderer->ReadPixels(alone));
    for (auto* sr : drawn) sr->sprite = onSheet[which];
    // No tolerance is allowed: scaling, turning, mirroring and revealing must all give exactly the
    // same pixels from the sheet.
    EXPECT_EQ(MaxDifference(alone, Frame()), 0);
    for (auto* sr : drawn) scene.Destroy(&sr->gameObject());
    // Destroyed objects leave the scene here. Without this step the badges would still be drawn in
    // the opaque image's round.
    scene.ProcessDestroys();
  }
}

TEST_F(SpriteSheetDrawing, RevealingAPackedSpriteMasksItsOwnPixelsAlone) {
  std::shared_ptr<Sprite> loose = engine::RasterizeShape(Badge());
  // The badge is packed between two white blocks, so a mask worked out over the whole sheet would
  // take in their pixels.
  std::vector<std::shared_ptr<Sprite>> packed = {Neighbour(), engine::RasterizeShape(Badge()), Neighbour()};
  SpriteSheet::Pack(packed, 256);
  for (float progress : {0.3f, 0.8f}) {
    SCOPED_TRACE(progress);
    auto a = engine::RevealMask::Apply(loose, progress), b = engine::RevealMask::Apply(packed[1], progress);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(b->texture->width(), loose->rect.width) << "the mask is the sprite's size, not the sheet's";
    ASSERT_EQ(b->texture->height(), loose->rect.height);
    EXPECT_EQ(MaxDifference(*a->texture, *b->texture), 0);
    EXPECT_EQ(b->pivot.x, loose->pivot.x);
    EXPECT_EQ(b->pivot.y, loose->pivot.y);
  }
  // At full progress the very same sprite comes back, compared by pointer, so no masked copy is
  // made.
  EXPECT_EQ(engine::RevealMask::Apply(packed[1], 1), packed[1]) << "whole: drawn from the sheet";
}

TEST_F(SpriteSheetDrawing, DifferentSpritesOfOneSheetAlternatingAtOneOrderTakeOneCall) {
  engine::NullRenderer device({320, 180});
  // The device is a local that dies before the fixture's system does, so the real renderer has to
  // be set again at the end of the test.
  system->SetRenderer(&device);
  std::vector<std::shared_ptr<Sprite>> kinds = {Square(1, {1, 0, 0, 1}), Square(0.8f, {0, 0, 1, 1})};
  // The loose round must come first, because packing changes the two sprites for good.
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "on a sheet" : "each its own");
    if (packed) SpriteSheet::Pack(kinds, 256);
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 6; ++i) {
      made.push_back(&AddSprite("s", kinds[i % 2], {static_cast<float>(i) - 3, 0, 0}, 4)->gameObject());
    }
    device.drawCalls = 0;
    system->DrawFrame(scene);
    // Red and blue alternate at one sorting order. On separate textures each sprite breaks the run
    // before it, which gives six calls; on a shared sheet all six go in one.
    EXPECT_EQ(device.drawCalls, packed ? 1 : 6);
    for (auto* o : made) scene.Destroy(o);
    scene.ProcessDestroys();
  }
  system->SetRenderer(renderer.get());
}

class SpriteSheetLibrary : public ::testing::Test {
 protected:
  void SetUp() override { engine::SpriteLibrary::Global().Clear(); }
  void TearDown() override { engine::SpriteLibrary::Global().Clear(); }
  static engine::ContentDatabase::SourceFile Box(const std::string& id, float size) {
    // The id is spliced between raw string pieces and serves as both file name and record id.
    // std::to_string writes 0.5 as 0.500000, which is still a valid JSON number.
    return {"sprites/" + id + ".json", R"({"record": "Sprite", "id": ")" + id + R"(", "shape": "roundedBox", "size": [)" +
                                           std::to_string(size) + ", " + std::to_string(size) + R"(]})"};
  }
};

TEST_F(SpriteSheetLibrary, TheFirstSpriteAskedForMakesItsWholeSheetAndAFailedOneLeavesTheOthers) {
  engine::ContentDatabase db;
  // At 100 pixels a unit a 0.5 box is 54 pixels with its margin; five fill more than 128 × 128.
  std::vector<engine::ContentDatabase::SourceFile> files = {
      {"sprites/sheet.json", R"({"record": "SpriteSheet", "id": "sheets/toys", "sprites": ["toys/", "odd/one"],
                                 "maxSide": 128})"},
      {"sprites/bad.json", R"({"record": "Sprite", "id": "toys/bad", "shape": "polygon", "points": [[0, 0], [1, 1]]})"},
      Box("odd/one", 0.3f), Box("odd/two", 0.3f)};
  for (int i = 0; i < 5; ++i) files.push_back(Box("toys/box" + std::to_string(i), 0.5f));
  // 1.5 units make 150 + 4 = 154 pixels, more than the sheet's side of 128.
  files.push_back(Box("toys/huge", 1.5f));
  engine::LogCapture log;
  // The load succeeds despite the two-point polygon, so the faulty sprite is first met while the
  // sheet is being made.
  ASSERT_TRUE(db.Load(files)) << (db.errors().empty() ? "" : db.errors()[0]);
  engine::SpriteLibrary& lib = engine::SpriteLibrary::Global();

  // Asks for a box from the middle of the group, so making the sheet cannot depend on starting
  // with its first sprite.
  auto first = lib.Get("toys/box3", &db);
  ASSERT_TRUE(first);
  EXPECT_EQ(lib.Get("toys/bad", &db), nullptr);
  // Collects texture addresses, so its size is the number of different sheets the boxes ended up
  // on.
  std::set<const Image*> sheets;
  for (int i = 0; i < 5; ++i) {
    auto s = lib.Get("toys/box" + std::to_string(i), &db);
    ASSERT_TRUE(s) << i;
    EXPECT_EQ(s->rect.width, 54);
    EXPECT_LE(s->texture->width(), 128);
    sheets.insert(s->texture.get());
  }
  EXPECT_EQ(sheets.size(), 2u) << "a full sheet starts another";
  auto one = lib.Get("odd/one", &db);
  ASSERT_TRUE(one);
  EXPECT_TRUE(sheets.contains(one->texture.get())) << "named alone, it joins the sheet";
  auto two = lib.Get("odd/two", &db), huge = lib.Get("toys/huge", &db);
  ASSERT_TRUE(two && huge);
  // A rectangle as wide as its texture means that nothing else shares that texture's width.
  EXPECT_EQ(two->rect.width, two->texture->width()) << "not on the sheet: its own texture";
  EXPECT_EQ(huge->rect.width, huge->texture->width()) << "too large for the sheet: its own texture";
  EXPECT_GT(huge->rect.width, 128);
}

}  // namespace
}  // namespace render_test
