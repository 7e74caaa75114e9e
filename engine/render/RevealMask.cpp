#include "engine/render/RevealMask.h"

#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Perlin.h"

namespace engine {

namespace {
struct Entry {
  std::weak_ptr<const Image> source;
  std::vector<float> threshold;  // per pixel, 0..1: the progress at which it shows
  std::array<std::shared_ptr<const Image>, RevealMask::kSteps> steps;
};
std::unordered_map<uint64_t, Entry>& Cache() {
  static std::unordered_map<uint64_t, Entry> c;
  return c;
}

void BuildThresholds(const Sprite& s, Entry& e) {
  const Image& img = *s.texture;
  int w = img.width(), h = img.height();
  e.threshold.assign(static_cast<size_t>(w) * h, 1.0f);
  float cx = s.rect.x + s.pivot.x * s.rect.width;
  float cy = s.rect.y + (1 - s.pivot.y) * s.rect.height;
  float maxD = 1e-3f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (img.At(x, y).a == 0) continue;
      maxD = std::max(maxD, std::hypot(x + 0.5f - cx, y + 0.5f - cy));
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float d = std::hypot(dx, dy) / maxD;
      // A ragged front: the distance is stretched by noise around the pivot.
      float angle = std::atan2(dy, dx);
      float n = Perlin::Noise(std::cos(angle) * 2.5f + 7.3f, std::sin(angle) * 2.5f + 3.1f);
      e.threshold[static_cast<size_t>(y) * w + x] = std::clamp(d * (0.7f + 0.5f * n), 0.0f, 1.0f);
    }
  }
}
}  // namespace

std::shared_ptr<const Image> RevealMask::Apply(const std::shared_ptr<Sprite>& sprite, float progress) {
  if (!sprite || !sprite->texture || progress <= 0) return nullptr;
  if (progress >= 1) return sprite->texture;
  const auto& src = sprite->texture;
  Entry& e = Cache()[src->id()];
  if (e.source.expired() || e.threshold.size() != static_cast<size_t>(src->width()) * src->height()) {
    e = Entry{};
    e.source = src;
    BuildThresholds(*sprite, e);
  }
  int step = std::clamp(static_cast<int>(std::ceil(progress * kSteps)), 1, kSteps) - 1;
  auto& out = e.steps[static_cast<size_t>(step)];
  if (!out) {
    float p = (step + 1.0f) / kSteps;
    auto img = std::make_shared<Image>(src->width(), src->height());
    const float soft = 0.06f;
    for (int i = 0; i < src->width() * src->height(); ++i) {
      Rgba8 c = src->data()[i];
      float t = e.threshold[static_cast<size_t>(i)];
      float k = std::clamp((p - t) / soft + 0.5f, 0.0f, 1.0f);
      c.a = static_cast<uint8_t>(std::lround(c.a * k));
      img->data()[i] = c;
    }
    img->MarkChanged();
    out = img;
  }
  return out;
}

void RevealMask::ClearCache() { Cache().clear(); }

}  // namespace engine
