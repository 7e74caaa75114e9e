/*
 * Blurs an image in place by averaging along every row, then every column, once per pass. A
 * running sum for each channel makes the cost per pixel independent of the radius.
 */
#include "engine/render/BoxBlur.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// One pass along a line of `n` pixels spaced `stride` apart, edges clamped.
void BlurLine(Rgba8* p, int n, int stride, int r, std::vector<Rgba8>& tmp) {
  // The line is copied first because the window still needs original values of pixels already
  // overwritten.
  tmp.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) tmp[static_cast<size_t>(i)] = p[i * stride];
  int sum[4] = {0, 0, 0, 0};
  auto at = [&](int i) -> const Rgba8& { return tmp[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
  // Fills the window for pixel 0. Clamping repeats the edge: with r = 2 and five pixels it sums 0,
  // 0, 0, 1, 2.
  for (int i = -r; i <= r; ++i) {
    const Rgba8& c = at(i);
    sum[0] += c.r; sum[1] += c.g; sum[2] += c.b; sum[3] += c.a;
  }
  int w = 2 * r + 1;
  for (int i = 0; i < n; ++i) {
    // Integer division rounds down, so a sum of 5 over a width of 3 gives 1.
    p[i * stride] = {static_cast<uint8_t>(sum[0] / w), static_cast<uint8_t>(sum[1] / w),
                     static_cast<uint8_t>(sum[2] / w), static_cast<uint8_t>(sum[3] / w)};
    // Slides the window one pixel: the one entering on the right is added, the one leaving on the
    // left subtracted.
    const Rgba8& add = at(i + r + 1);
    const Rgba8& sub = at(i - r);
    sum[0] += add.r - sub.r; sum[1] += add.g - sub.g; sum[2] += add.b - sub.b; sum[3] += add.a - sub.a;
  }
}
}  // namespace

void BoxBlur(Image& image, int radius, int passes) {
  if (image.empty() || radius <= 0) return;
  std::vector<Rgba8> tmp;
  int w = image.width(), h = image.height();
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < h; ++y) BlurLine(image.data() + static_cast<size_t>(y) * w, w, 1, radius, tmp);
    // A column is a line whose pixels lie one row width apart.
    for (int x = 0; x < w; ++x) BlurLine(image.data() + x, h, w, radius, tmp);
  }
  image.MarkChanged();
}

}  // namespace engine
