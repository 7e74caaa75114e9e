// Image files: PNG in and out, and files the loader refuses before decoding anything.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own in the system's temp folder, made before the test and
// deleted with its contents afterwards. The process id is in the name, so test programs running
// side by side do not write over each other's files.
class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("image_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Stream buffer iterators take the bytes as they are, where formatted reading would skip
  // whitespace. A file that cannot be opened gives an empty vector.
  std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path Write(const std::string& name, const std::vector<char>& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the path is handed to a loader.
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  }

  fs::path dir;
};

TEST_F(ImageFileTest, APngComesBackPixelForPixel) {
  engine::Image img(3, 2, {10, 20, 30, 255});
  // The half-transparent pixel must keep its full colour: 200 may not come back scaled by its
  // alpha. It sits in the far corner of an image that is not square, so swapped axes would show.
  img.Set(2, 1, {200, 100, 0, 128});
  ASSERT_TRUE(img.SavePng((dir / "a.png").string()));
  auto back = engine::Image::LoadPng((dir / "a.png").string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->At(0, 0), (engine::Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(back->At(2, 1), (engine::Rgba8{200, 100, 0, 128}));
}

// The image library knows other formats by their first bytes and believes any size a header
// claims; a sprite file must be a PNG of a sensible size.
TEST_F(ImageFileTest, OtherFormatsAndHugeSizesAreRefusedBeforeDecoding) {
  engine::Image small(4, 4, {1, 2, 3, 255});
  ASSERT_TRUE(small.SavePng((dir / "small.png").string()));
  std::vector<char> png = Bytes(dir / "small.png");
  // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte name of its header
  // chunk, so the width is at 16 and the height at 20, high byte first: 100000 becomes 0, 1, 0x86,
  // 0xa0. The chunk's CRC is left as it was, so the size message must come without the CRC
  // stopping the load first.
  auto withSize = [&](uint32_t w, uint32_t h) {
    std::vector<char> b = png;
    for (int i = 0; i < 4; ++i) {
      b[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      b[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return b;
  };
  // A GIMP image header claiming 100000 x 100000 pixels: the kind that made the decoder ask
  // for gigabytes.
  std::vector<char> xcf = {'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f', ' ', 'f', 'i', 'l', 'e', 0,
                           0, 1, static_cast<char>(0x86), static_cast<char>(0xa0), 0, 1,
                           static_cast<char>(0x86), static_cast<char>(0xa0), 0, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<char> bytes;
    const char* why;
  };
  // Each size breaks a different limit: 100000 x 1 has few pixels but too long a side, while 8192
  // x 8192 has allowed sides but 67108864 pixels, four times the total.
  const Case cases[] = {
      {"gimp.png", xcf, "not a PNG image"},
      {"short.png", {png.begin(), png.begin() + 10}, "not a PNG image"},
      {"wide.png", withSize(100000, 1), "100000 x 1 pixels: an image may have 1 to 8192 a side and 16777216 in all"},
      {"vast.png", withSize(8192, 8192), "8192 x 8192 pixels: an image may have 1 to 8192 a side and 16777216 in all"},
      {"empty.png", withSize(0, 4), "0 x 4 pixels: an image may have 1 to 8192 a side and 16777216 in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so the single line expected below can only come from this
    // file.
    engine::LogCapture log;
    fs::path p = Write(c.name, c.bytes);
    EXPECT_EQ(engine::Image::LoadPng(p.string()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Cannot load image " + p.string() + ": " + c.why);
  }
}

}  // namespace
