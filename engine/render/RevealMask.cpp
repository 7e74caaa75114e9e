/*
 * Makes partly revealed copies of a sprite by giving each pixel of its rect a threshold and fading
 * out those the progress has not reached. Thresholds are built once per cache entry and serve all
 * its steps, while a step's picture is made when first asked for. The cache is one static map
 * without a lock, so calls must not overlap between threads.
 */
#include "engine/render/RevealMask.h"

#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Perlin.h"

namespace engine {

namespace {
struct Entry {
  std::weak_ptr<const Sprite> source;
  uint64_t texture = 0;
  PixelRect rect;
  std::vector<float> threshold;  // per pixel of the rect, 0..1: the progress at which it shows
  std::array<std::shared_ptr<const Sprite>, RevealMask::kSteps> steps;
};
std::unordered_map<const Sprite*, Entry>& Cache() {
  static std::unordered_map<const Sprite*, Entry> c;
  return c;
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void BuildThresholds(const Sprite& s, Entry& e) {
  const Image& img = *s.texture;
  const PixelRect& r = s.rect;
  int w = r.width, h = r.height;
  e.threshold.assign(static_cast<size_t>(w) * h, 1.0f);
  float cx = s.pivot.x * w;
  // Image rows run downward but the pivot is measured from the bottom: pivot y 0.25 on a 40 pixel
  // high rect gives 30.
  float cy = (1 - s.pivot.y) * h;
  // Starts above zero so that a fully transparent rect does not lead to a division by zero.
  float maxD = 1e-3f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (img.At(r.x + x, r.y + y).a == 0) continue;
      maxD = std::max(maxD, std::hypot(x + 0.5f - cx, y + 0.5f - cy));
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float d = std::hypot(dx, dy) / maxD;
      // A ragged front: the distance is stretched by noise around the pivot.
      float angle = std::atan2(dy, dx);
      // Sampling around a circle makes the noise meet itself where the angle wraps from pi to -pi,
      // so the front has no seam.
      float n = Perlin::Noise(std::cos(angle) * 2.5f + 7.3f, std::sin(angle) * 2.5f + 3.1f);
      e.threshold[static_cast<size_t>(y) * w + x] = std::clamp(d * (0.7f + 0.5f * n), 0.0f, 1.0f);
    }
  }
}

bool InsideTexture(const Sprite& s) {
  const PixelRect& r = s.rect;
  return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= s.texture->width() &&
         r.y + r.height <= s.texture->height();
}
}  // namespace

std::shared_ptr<const Sprite> RevealMask::Apply(const std::shared_ptr<Sprite>& sprite, float progress) {
  if (!sprite || !sprite->texture || progress <= 0) return nullptr;
  if (progress >= 1) return sprite;
  const Sprite& src = *sprite;
  if (!InsideTexture(src)) return nullptr;
  Entry& e = Cache()[sprite.get()];
  // The key is a bare address, which a new sprite may reuse once the old one is gone; the expired
  // source reveals that.
  if (e.source.expired() || e.texture != src.texture->id() || !SameRect(e.rect, src.rect)) {
    e = Entry{};
    e.source = sprite;
    e.texture = src.texture->id();
    e.rect = src.rect;
    BuildThresholds(src, e);
  }
  // Rounded up, so the smallest progress still gets a step: 0.51 gives 12.24, hence index 12 and p
  // = 13/24.
  int step = std::clamp(static_cast<int>(std::ceil(progress * kSteps)), 1, kSteps) - 1;
  auto& out = e.steps[static_cast<size_t>(step)];
  if (!out) {
    float p = (step + 1.0f) / kSteps;
    const PixelRect& r = src.rect;
    auto img = std::make_shared<Image>(r.width, r.height);
    const float soft = 0.06f;
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        Rgba8 c = src.texture->At(r.x + x, r.y + y);
        float t = e.threshold[static_cast<size_t>(y) * r.width + x];
        // A pixel whose threshold equals p is half shown; the fade runs 0.03 to either side.
        float k = std::clamp((p - t) / soft + 0.5f, 0.0f, 1.0f);
        c.a = static_cast<uint8_t>(std::lround(c.a * k));
        img->Set(x, y, c);
      }
    }
    img->MarkChanged();
    auto masked = std::make_shared<Sprite>(src);
    masked->texture = img;
    masked->rect = {0, 0, r.width, r.height};
    masked->redrawn.clear();
    out = masked;
  }
  return out;
}

void RevealMask::ClearCache() { Cache().clear(); }

}  // namespace engine
