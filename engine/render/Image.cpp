/*
 * Gives each image its own id and a version that moves on when it is resized, and reads and writes
 * PNG files through SDL2_image. Loading checks the header, decodes, converts to R, G, B, A bytes
 * and copies the rows into a new Image; a stage that fails logs the reason and gives null. Saving
 * lends the pixels to a surface instead of copying them.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Atomic, so images made on different threads still get different ids, which start at 1.
uint64_t Image::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Image::Image(int width, int height, Rgba8 fill) : id_(NextId()) { Resize(width, height, fill); }

// Negative sizes become 0, and every pixel is set to `fill`: nothing of the old picture is kept.
void Image::Resize(int width, int height, Rgba8 fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  MarkChanged();
}

namespace {

// A PNG's signature and its header's size, read before any decoding: the image library would
// otherwise take any format it knows by its first bytes, and allocate whatever size a header
// claims. Empty when the file is fine; else what is wrong with it.
std::string CheckPngHeader(SDL_RWops* rw) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  uint8_t head[24];
  // A file shorter than 24 bytes fails here too. "IHDR" sits at byte 12, after the signature and a
  // four-byte length.
  if (SDL_RWread(rw, head, 1, sizeof head) != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    return "not a PNG image";
  }
  auto be32 = [](const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  };
  // PNG stores these with the high byte first: 00 00 01 00 is 256.
  uint32_t w = be32(head + 16), h = be32(head + 20);
  // Both limits matter: 8192 x 2048 just fits, while 8192 x 8192 passes on its sides but has four
  // times the pixels allowed. The product is taken in 64 bits so it cannot wrap.
  if (w == 0 || h == 0 || w > Image::kMaxSide || h > Image::kMaxSide || uint64_t(w) * h > Image::kMaxPixels) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels: an image may have 1 to " +
           std::to_string(Image::kMaxSide) + " a side and " + std::to_string(Image::kMaxPixels) + " in all";
  }
  // The decoder reads the signature again, so it must start from the first byte.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  return {};
}

}  // namespace

std::shared_ptr<Image> Image::LoadPng(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    Log::Write(LogLevel::Error, "Cannot load image " + path + ": " + SDL_GetError());
    return nullptr;
  }
  if (std::string wrong = CheckPngHeader(rw); !wrong.empty()) {
    SDL_RWclose(rw);
    Log::Write(LogLevel::Error, "Cannot load image " + path + ": " + wrong);
    return nullptr;
  }
  SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(rw);
  if (!loaded) {
    Log::Write(LogLevel::Error, "Cannot load image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  // ABGR8888 is R, G, B, A in memory order on little and big endian alike.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Write(LogLevel::Error, "Cannot convert image " + path + ": " + SDL_GetError());
    return nullptr;
  }
  auto img = std::make_shared<Image>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row, since a surface's pitch may be wider than its pixels.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(img->data() + static_cast<size_t>(y) * rgba->w, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

bool Image::SavePng(const std::string& path) const {
  if (empty()) {
    Log::Write(LogLevel::Error, "Cannot save an empty image to " + path);
    return false;
  }
  // The surface only borrows the pixels, and freeing it leaves them with the image.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(data()), width_, height_, 32, width_ * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) {
    Log::Write(LogLevel::Error, std::string("Cannot save image: ") + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Write(LogLevel::Error, "Cannot save image " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
