// Rendered text kept while it is shown: a counter that changes every frame leaves neither its
// old labels nor their textures behind, while a label on screen all along stays the same image.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Text.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

class TextTest : public OffscreenFixture {};

TEST_F(TextTest, ACounterChangingEveryFrameLeavesNoLabelsBehindAndAStillLabelStays) {
  if (!engine::Text::Available()) GTEST_SKIP() << "no DejaVu font";
  engine::Text::ClearCache();
  int counter = 0;
  system->AddOverlay(0, [&](engine::IRenderer& out) {
    engine::Text::Draw(out, "Coins", {10, 10}, 20, {1, 1, 1, 1});
    engine::Text::Draw(out, std::to_string(counter), {10, 40}, 40, {1, 1, 1, 1}, engine::TextAlign::Left, true);
  });
  system->Render(scene);
  std::shared_ptr<const engine::Image> still = engine::Text::Render("Coins", 20);
  std::shared_ptr<const engine::Image> firstCount = engine::Text::Render("0", 40, true);
  std::vector<engine::Rgba8> firstPixels(firstCount->data(), firstCount->data() + firstCount->width() * firstCount->height());
  int firstWidth = firstCount->width();
  std::weak_ptr<const engine::Image> firstCountHeld = firstCount;
  firstCount.reset();

  constexpr int kFrames = 3000;
  size_t mostCached = 0, mostTextures = 0;
  for (counter = 1; counter <= kFrames; ++counter) {
    system->Render(scene);
    mostCached = std::max(mostCached, engine::Text::cacheSize());
    mostTextures = std::max(mostTextures, renderer->cachedTextureCount());
  }
  // A few seconds' worth of counts at most, not one per count shown.
  EXPECT_LT(mostCached, static_cast<size_t>(engine::Text::kFramesKept + 50));
  EXPECT_LT(mostTextures, static_cast<size_t>(engine::Text::kFramesKept + 50));
  EXPECT_TRUE(firstCountHeld.expired()) << "the first count was let go";
  EXPECT_EQ(engine::Text::Render("Coins", 20).get(), still.get()) << "shown all along, never rendered again";
  // A count shown again looks as it did.
  auto again = engine::Text::Render("0", 40, true);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->width(), firstWidth);
  EXPECT_EQ(std::vector<engine::Rgba8>(again->data(), again->data() + again->width() * again->height()), firstPixels);
}

}  // namespace
}  // namespace render_test
