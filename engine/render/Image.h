// Pixels in memory: what shapes, text and image files become before the renderer uploads them.
// Rows run top to bottom, as in files; each pixel is straight (not premultiplied) RGBA.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }
  Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

class Image {
 public:
  Image() : id_(NextId()) {}
  Image(int width, int height, Rgba8 fill = {});
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // Identifies the pixels for the renderer's texture cache; `version` changes with every edit.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  Rgba8 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Rgba8 p) { pixels_[static_cast<size_t>(y) * width_ + x] = p; }
  Rgba8* data() { return pixels_.data(); }
  const Rgba8* data() const { return pixels_.data(); }
  void Resize(int width, int height, Rgba8 fill = {});
  // Call after writing pixels through data() or Set so the renderer uploads them again.
  void MarkChanged() { ++version_; }

  // The largest image a file may hold: any side up to 8192 pixels, 64 MiB of pixels in all.
  static constexpr uint32_t kMaxSide = 8192;
  static constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

  // Through SDL2_image, PNG files only; failures (another format, a size past the limits
  // above) are logged and give nullptr / false.
  static std::shared_ptr<Image> LoadPng(const std::string& path);
  bool SavePng(const std::string& path) const;

 private:
  static uint64_t NextId();
  int width_ = 0;
  int height_ = 0;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
