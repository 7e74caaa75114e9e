/*
 * Checks how a screenshot is named and how a capture request is carried out. A request made on a
 * scene with a renderer waits until the game loop draws a frame, then writes a PNG and reports
 * through a callback; without a renderer it is refused at once. The fixture gives each process its
 * own data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameLoop.h"
#include "engine/platform/Paths.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

TEST(ScreenCaptureNameTest, PrefixScreenshotAndLocalTime) {
  std::tm t{};
  // Years count from 1900 and months from 0. mktime reads the fields as local time, so the
  // expected name holds in any time zone.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 31;
  t.tm_hour = 13;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  EXPECT_EQ(engine::ScreenCapture::FileName("", when), "_screenshot_2024-01-31-13-05-09.png");
  EXPECT_EQ(engine::ScreenCapture::FileName("level1", when), "level1_screenshot_2024-01-31-13-05-09.png");
}

class ScreenCaptureTest : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    // Tests run side by side in separate processes: each gets a folder of its own.
    dir = fs::path(::testing::TempDir()) / ("render_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::SetDataFolderForTests(dir.string());
  }
  void TearDown() override {
    engine::SetDataFolderForTests("");
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing during teardown.
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(ScreenCaptureTest, SavesTheDrawnFrameAsPngInThePicturesFolder) {
  AddSprite("square", Square(2, {1, 0, 0, 1}), {0, 0, 0});
  bool result = false;
  int calls = 0;
  // The callback writes to these locals while the loop runs, so they must outlive RunFrames.
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(scene, "shot.png", [&](bool ok) {
    result = ok;
    ++calls;
  }));
  engine::GameLoop loop(scene);
  loop.RunFrames(2);
  EXPECT_EQ(calls, 1);  // only the next frame is saved
  ASSERT_TRUE(result);
  fs::path file = fs::path(engine::PicturesFolder()) / "shot.png";
  auto img = engine::Image::LoadPng(file.string());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 320);
  EXPECT_EQ(img->height(), 180);
  EXPECT_TRUE(Near(img->At(160, 90), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(img->At(5, 5), kBackground));
}

TEST_F(ScreenCaptureTest, WithoutARendererThereIsNothingToSave) {
  engine::Scene headless;
  bool result = true;
  // The result starts as true, so finding it false proves that the callback ran before the call
  // returned.
  EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot(headless, "shot.png", [&](bool ok) { result = ok; }));
  EXPECT_FALSE(result);
}

}  // namespace
}  // namespace render_test
