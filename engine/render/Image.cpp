#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

uint64_t Image::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Image::Image(int width, int height, Rgba8 fill) : id_(NextId()) { Resize(width, height, fill); }

void Image::Resize(int width, int height, Rgba8 fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  MarkChanged();
}

std::shared_ptr<Image> Image::LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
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
