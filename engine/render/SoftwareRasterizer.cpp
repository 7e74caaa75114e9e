/*
 * Draws textured and coloured triangles into a frame of 32-bit pixels on the CPU. DrawTriangles
 * sends each draw either straight to the pixel loops or through a store of finished pixels that is
 * filled once the same draw is seen again. Upright quads are sampled row by row in DrawUprightQuad
 * and SampleUpright, and other triangles are scan-converted in DrawTriangle. All of them write
 * through target_, which normally points at the frame but is switched to the blur layer or to a
 * scratch buffer while a picture is composed. Clearing the frame starts a new one and drops stored
 * pixels that have gone unused.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/BoxBlur.h"

namespace engine {

namespace {

// Load copies bytes as they lie in memory while Pack and the masks build words by shifting; the
// two agree only in this byte order.
static_assert(std::endian::native == std::endian::little, "pixels are handled as little-endian RGBA words");

// A pixel as a word: red in the low byte, alpha in the high one, as Rgba8 lies in memory.
constexpr uint32_t kOpaque = 0xFF000000u;

// memcpy reads the pixel as a word without breaking the aliasing or alignment rules.
uint32_t Load(const Rgba8* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Clamped before rounding, so the largest value is 255.5, which truncates to 255 and cannot wrap.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

uint32_t Pack(Color c) {
  Rgba8 p = Rgba8::From(c);
  return p.r | uint32_t(p.g) << 8 | uint32_t(p.b) << 16 | uint32_t(p.a) << 24;
}

// Byte scale 0..255 to a factor 0..256, so 255 leaves a channel as it is.
uint32_t Factor(uint32_t byte) { return byte + (byte >> 7); }

// a + (b - a) · w / 256 in every channel, w in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  // Red and blue are computed in one multiplication, green and alpha in another. A channel's sum
  // is at most 255 · 256 = 65280, which fits its 16 bits, so nothing carries into its neighbour.
  // From 0 to 200 with w = 128 gives 100.
  uint32_t iw = 256 - w;
  uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  uint32_t ga = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ga;
}

using Tint = SoftwareRasterizer::Tint;

Tint TintOf(uint32_t packed) {
  return {Factor(packed & 0xFF), Factor((packed >> 8) & 0xFF), Factor((packed >> 16) & 0xFF), Factor(packed >> 24)};
}

// A factor of 256 returns the channel unchanged. A channel of 200 under a tint byte of 128 has the
// factor 129 and becomes 25800 >> 8 = 100.
inline uint32_t Modulate(uint32_t p, const Tint& t) {
  uint32_t r = ((p & 0xFF) * t.r) >> 8;
  uint32_t g = (((p >> 8) & 0xFF) * t.g) >> 8;
  uint32_t b = (((p >> 16) & 0xFF) * t.b) >> 8;
  uint32_t a = ((p >> 24) * t.a) >> 8;
  return r | g << 8 | b << 16 | a << 24;
}

// Not a blend callers ask for: straight alpha over a picture composed on a transparent ground,
// which then blends onto the frame as its parts would have one by one.
constexpr BlendMode kCompose = static_cast<BlendMode>(255);

// SDL's blend rules on an opaque frame: alpha over, added light scaled by alpha, and colours
// multiplied (alpha ignored).
template <BlendMode B>
inline void Put(uint32_t& d, uint32_t s) {
  uint32_t a = s >> 24;
  if constexpr (B == BlendMode::Alpha) {
    if (a == 0) return;
    // Opaque sources replace the pixel outright, which is both exact and the cheapest case.
    if (a == 255) {
      d = s;
      return;
    }
    // A source of 200 with alpha 128 over 100 has w = 129 and iw = 127: (25800 + 12700) >> 8 =
    // 150. BlendOver uses the same arithmetic, so a pixel comes out alike in either loop.
    uint32_t w = Factor(a), iw = 256 - w;
    uint32_t rb = (((s & 0xFF00FFu) * w + (d & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu;
    uint32_t g = (((s & 0xFF00u) * w + (d & 0xFF00u) * iw) >> 8) & 0xFF00u;
    d = rb | g | kOpaque;
  } else if constexpr (B == BlendMode::Additive) {
    if (a == 0) return;
    // Channels are added one at a time so that each can stop at 255: 200 plus 100 at full alpha
    // gives 255 and does not spill into the next channel.
    uint32_t w = Factor(a);
    uint32_t r = std::min(255u, (d & 0xFF) + (((s & 0xFF) * w) >> 8));
    uint32_t g = std::min(255u, ((d >> 8) & 0xFF) + ((((s >> 8) & 0xFF) * w) >> 8));
    uint32_t b = std::min(255u, ((d >> 16) & 0xFF) + ((((s >> 16) & 0xFF) * w) >> 8));
    d = r | g << 8 | b << 16 | kOpaque;
  } else if constexpr (B == kCompose) {
    if (a == 0) return;
    uint32_t da = d >> 24;
    // An empty pixel takes the source as it is, since its colour must not be mixed in.
    if (a == 255 || da == 0) {
      d = s;
      return;
    }
    // The part of the ground's alpha that still shows. With a = 128 over da = 128, keep is 63 and
    // oa is 191; colours are averaged by those weights, with oa / 2 added for rounding. This
    // branch alone leaves the pixel's alpha below 255, as the picture is blended onto the frame
    // later.
    uint32_t keep = da * (255 - a) / 255, oa = a + keep;
    auto channel = [&](int shift) {
      return (((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * keep + oa / 2) / oa;
    };
    d = channel(0) | channel(8) << 8 | channel(16) << 16 | oa << 24;
  } else {
    // White leaves the frame unchanged and black turns it black.
    uint32_t r = ((d & 0xFF) * Factor(s & 0xFF)) >> 8;
    uint32_t g = (((d >> 8) & 0xFF) * Factor((s >> 8) & 0xFF)) >> 8;
    uint32_t b = (((d >> 16) & 0xFF) * Factor((s >> 16) & 0xFF)) >> 8;
    d = r | g << 8 | b << 16 | kOpaque;
  }
}

// dst += src in every byte, stopping at 255.
void AddSaturated(uint32_t* dst, const uint32_t* src, int count) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time while four remain; the loop below finishes the rest. Neither loop needs
  // aligned pointers.
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
  }
#endif
  for (; i < count; ++i) {
    uint32_t d = dst[i], s = src[i], out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // Alpha is added like the colours. FindRuns leaves it zero in stored additive pixels, so an
      // opaque frame stays opaque.
      out |= std::min(255u, ((d >> shift) & 0xFF) + ((s >> shift) & 0xFF)) << shift;
    }
    dst[i] = out;
  }
}

// Alpha over for `count` pixels, as Put<Alpha> does each; `step` 0 draws src[0] all along.
void BlendOver(uint32_t* dst, const uint32_t* src, int count, int step) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= count; i += 4) {
    __m128i s = step ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))
                     : _mm_set1_epi32(static_cast<int>(src[0]));
    __m128i alpha = _mm_and_si128(s, opaque);
    int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque));
    // Four opaque pixels are stored without reading the frame.
    if (solid == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    // Four fully transparent pixels leave the frame alone. Groups mixing the two go through the
    // full blend, where a weight of 256 or 0 gives the same results.
    if (solid == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i w = _mm_add_epi32(a, _mm_srli_epi32(a, 7));  // 0..256
    __m128i w16 = _mm_packs_epi32(w, w);                 // w0 w1 w2 w3 w0 w1 w2 w3
    // Each weight is repeated four times, once for every channel of its pixel, across two
    // registers of two pixels each.
    __m128i pairs = _mm_unpacklo_epi16(w16, w16);        // w0 w0 w1 w1 w2 w2 w3 w3
    __m128i wLo = _mm_unpacklo_epi32(pairs, pairs), wHi = _mm_unpackhi_epi32(pairs, pairs);
    auto mix = [&](__m128i s16, __m128i d16, __m128i w16x) {
      // The two products add up to at most 65280, so the low 16 bits hold the whole sum and the
      // shift has to be the unsigned one.
      __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, w16x), _mm_mullo_epi16(d16, _mm_sub_epi16(full, w16x)));
      return _mm_srli_epi16(sum, 8);
    };
    __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wLo);
    __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wHi);
    // Alpha is set to 255 whatever the blend left there, as Put does.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < count; ++i) Put<BlendMode::Alpha>(dst[i], src[step * i]);
}

// A run of pixels blended onto the frame.
template <BlendMode M>
void PutRunOf(uint32_t* d, const uint32_t* s, int n) {
  if constexpr (M == BlendMode::Alpha) {
    BlendOver(d, s, n, 1);
  } else {
    for (int i = 0; i < n; ++i) Put<M>(d[i], s[i]);
  }
}

#if defined(__SSE2__)
// Four pixels a[k] + (b[k] - a[k]) * weight[k] / 256, each channel on its own.
inline __m128i LerpFour(__m128i a, __m128i b, const uint16_t* weight) {
  // Reads four weights from `weight`. They may be as large as 256, which picks b alone.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  __m128i w4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weight));
  __m128i pairs = _mm_unpacklo_epi16(w4, w4);  // w0 w0 w1 w1 w2 w2 w3 w3
  __m128i wLo = _mm_unpacklo_epi32(pairs, pairs), wHi = _mm_unpackhi_epi32(pairs, pairs);
  auto mix = [&](__m128i a16, __m128i b16, __m128i w16) {
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a16, _mm_sub_epi16(full, w16)), _mm_mullo_epi16(b16, w16));
    return _mm_srli_epi16(sum, 8);
  };
  __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wLo);
  __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wHi);
  return _mm_packus_epi16(lo, hi);
}
#endif

// out[i] = Lerp(fetch(index[i]), fetch(next[i]), weight[i]), four at a time where it can.
template <class Fetch>
void LerpAcross(Fetch fetch, const int32_t* index, const int32_t* next, const uint16_t* weight, uint32_t* out,
                int count) {
  int i = 0;
#if defined(__SSE2__)
  // Both texels are fetched even where the weight is 0, so every entry of `next` must be a valid
  // index. The tail loop skips the second fetch; a weight of 0 returns the first texel unchanged
  // either way.
  for (; i + 4 <= count; i += 4) {
    __m128i a = _mm_setr_epi32(static_cast<int>(fetch(index[i])), static_cast<int>(fetch(index[i + 1])),
                               static_cast<int>(fetch(index[i + 2])), static_cast<int>(fetch(index[i + 3])));
    __m128i b = _mm_setr_epi32(static_cast<int>(fetch(next[i])), static_cast<int>(fetch(next[i + 1])),
                               static_cast<int>(fetch(next[i + 2])), static_cast<int>(fetch(next[i + 3])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), LerpFour(a, b, weight + i));
  }
#endif
  for (; i < count; ++i) {
    uint32_t v = fetch(index[i]);
    out[i] = weight[i] ? Lerp(v, fetch(next[i]), weight[i]) : v;
  }
}

// out[i] = Lerp(a[i], b[i], w) for i in [from, to): two texture rows blended.
void LerpRows(const Rgba8* a, const Rgba8* b, uint32_t w, uint32_t* out, int from, int to) {
  // `out` is indexed by texture column like the inputs, so it needs room up to `to` and not merely
  // for the columns blended.
  int i = from;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wb = _mm_set1_epi16(static_cast<short>(w)), wa = _mm_set1_epi16(static_cast<short>(256 - w));
  for (; i + 4 <= to; i += 4) {
    __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    auto mix = [&](__m128i a16, __m128i b16) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a16, wa), _mm_mullo_epi16(b16, wb)), 8);
    };
    __m128i lo = mix(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero));
    __m128i hi = mix(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < to; ++i) out[i] = Lerp(Load(a + i), Load(b + i), w);
}

// out[i] = Lerp(a[i], b[i], weight[i]), four at a time where it can.
void LerpArrays(const uint32_t* a, const uint32_t* b, const uint16_t* weight, uint32_t* out, int count) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), LerpFour(va, vb, weight + i));
  }
#endif
  for (; i < count; ++i) out[i] = Lerp(a[i], b[i], weight[i]);
}

// Calls `f` with the blend as a compile-time value, so the pixel loops carry no switch.
template <class F>
void WithBlend(BlendMode blend, F&& f) {
  // Tested ahead of the switch because kCompose is not one of the enum's named values.
  if (blend == kCompose) return f(std::integral_constant<BlendMode, kCompose>{});
  switch (blend) {
    case BlendMode::Alpha: f(std::integral_constant<BlendMode, BlendMode::Alpha>{}); break;
    case BlendMode::Additive: f(std::integral_constant<BlendMode, BlendMode::Additive>{}); break;
    case BlendMode::Multiply: f(std::integral_constant<BlendMode, BlendMode::Multiply>{}); break;
  }
}

// The first pixel whose centre is at or past `edge`, within 0..limit.
int FirstCentreAtOrPast(float edge, int limit) {
  // Clamped as a float first, since converting an out-of-range float to int is undefined. An edge
  // at 10.5 gives pixel 10 and one at 10.6 gives 11. Used for both ends of a half-open range, it
  // lets quads that meet at 10.5 share no pixel: one ends at 9 and the next starts at 10.
  float e = std::clamp(edge - 0.5f, -1.0f, static_cast<float>(limit) + 1.0f);
  return std::clamp(static_cast<int>(std::ceil(e)), 0, limit);
}

// False when the quad is turned, or its colour or texture changes other than across its sides.
}  // namespace

// Accepts the corners in any order and writes `out` only on success. Mirrored texture coordinates
// are fine, because u0 may exceed u1 and v0 may exceed v1.
bool SoftwareRasterizer::AsUpright(const Vertex q[4], UprightQuad& out) {
  float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].position.x);
    x1 = std::max(x1, q[i].position.x);
    y0 = std::min(y0, q[i].position.y);
    y1 = std::max(y1, q[i].position.y);
  }
  // Written as a negation so that NaN is refused along with an empty box.
  if (!(x1 > x0) || !(y1 > y0)) return false;
  const Vertex* corner[4] = {};  // top left, top right, bottom right, bottom left
  for (int i = 0; i < 4; ++i) {
    const Vertex& c = q[i];
    bool left = c.position.x == x0, top = c.position.y == y0;
    // Exact comparison is intended: the limits were copied from these same vertices, so a corner
    // either matches one or the quad is not upright.
    if (!(left || c.position.x == x1) || !(top || c.position.y == y1)) return false;
    if (!(c.color.r == q[0].color.r && c.color.g == q[0].color.g && c.color.b == q[0].color.b &&
          c.color.a == q[0].color.a)) {
      return false;
    }
    int k = top ? (left ? 0 : 1) : (left ? 3 : 2);
    // Two vertices on one corner mean another corner is missing.
    if (corner[k]) return false;
    corner[k] = &c;
  }
  // u may change only from left to right and v only from top to bottom; otherwise the axes could
  // not be sampled separately.
  if (corner[0]->uv.x != corner[3]->uv.x || corner[1]->uv.x != corner[2]->uv.x ||
      corner[0]->uv.y != corner[1]->uv.y || corner[3]->uv.y != corner[2]->uv.y) {
    return false;
  }
  out = {x0, y0, x1, y1, corner[0]->uv.x, corner[1]->uv.x, corner[0]->uv.y, corner[3]->uv.y, q[0].color};
  return true;
}

namespace {

// Where each pixel of a run samples a texture along one axis: the texel before its centre, the
// one after (the same at the ends) and the weight of the second, 0..256. Samples stay within the
// whole texels the coordinates `t0`..`t1` cover, so a picture cut from a sheet takes nothing of
// its neighbours.
void SampleAxis(float p0, float p1, float t0, float t1, int texels, int from, int to, int32_t* index,
                int32_t* next, uint16_t* weight) {
  float n = static_cast<float>(texels);
  // The small tolerance absorbs rounding in coordinates meant to fall on texel borders. On a
  // 256-texel sheet, 0.25 to 0.5 gives lo = 64 and hi = 127.
  int lo = std::clamp(static_cast<int>(std::floor(std::min(t0, t1) * n + 1e-3f)), 0, texels - 1);
  int hi = std::clamp(static_cast<int>(std::ceil(std::max(t0, t1) * n - 1e-3f)) - 1, lo, texels - 1);
  // Texels per pixel, negative for a mirrored picture. Stretching 4 texels over 8 pixels gives 0.5
  // and a start of -0.5: pixel 0 lands at -0.25 and is clamped to texel 0, and pixel 1 lands at
  // 0.25, which is texel 0 with weight 64.
  float scale = (t1 - t0) / (p1 - p0) * n;
  float start = t0 * n - 0.5f;
  for (int p = from; p < to; ++p) {
    float t = std::clamp(start + (static_cast<float>(p) + 0.5f - p0) * scale, static_cast<float>(lo),
                         static_cast<float>(hi));
    int i = static_cast<int>(t);
    int w = static_cast<int>((t - static_cast<float>(i)) * 256 + 0.5f);
    // A weight that rounds up to 256 moves on to the next texel with weight 0, so callers can
    // treat 0 as a sample of one texel only.
    if (w >= 256) {
      i = std::min(i + 1, hi);
      w = 0;
    }
    index[p - from] = i;
    next[p - from] = std::min(i + 1, hi);
    weight[p - from] = static_cast<uint16_t>(w);
  }
}

// Bilinear resampling of a whole opaque picture to another size, centres on centres.
void Resample(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh) {
  // Both axes are worked out once, then each output line blends two source rows and resamples the
  // result across. `dst` needs room for dw · dh words. Only two texels per axis are read whatever
  // the scale: shrinking 4 to 1 samples at 1.5 and averages texels 1 and 2.
  std::vector<int32_t> xi(dw), xn(dw), yi(dh), yn(dh);
  std::vector<uint16_t> xw(dw), yw(dh);
  SampleAxis(0, static_cast<float>(dw), 0, 1, sw, 0, dw, xi.data(), xn.data(), xw.data());
  SampleAxis(0, static_cast<float>(dh), 0, 1, sh, 0, dh, yi.data(), yn.data(), yw.data());
  std::vector<uint32_t> row(sw);
  for (int y = 0; y < dh; ++y) {
    const uint32_t* a = src + static_cast<size_t>(yi[y]) * sw;
    const uint32_t* b = src + static_cast<size_t>(yn[y]) * sw;
    for (int x = 0; x < sw; ++x) row[x] = Lerp(a[x], b[x], yw[y]);
    uint32_t* out = dst + static_cast<size_t>(y) * dw;
    for (int x = 0; x < dw; ++x) out[x] = Lerp(row[xi[x]], row[xn[x]], xw[x]) | kOpaque;
  }
}

}  // namespace

// Sizes below 1 become 1. The initialisers build on each other, so the members must be declared in
// this order: the sizes, then frame_, then target_, which points into frame_'s storage. That
// storage must therefore not be reallocated.
SoftwareRasterizer::SoftwareRasterizer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      frame_(static_cast<size_t>(width_) * height_, kOpaque), target_(frame_.data()) {}

void SoftwareRasterizer::Clear(Color color) {
  // Clearing the frame itself is what advances the frame count; clearing a blur layer in the
  // middle of a frame must not age the stored pixels.
  if (target_ == frame_.data()) EndFrame();
  std::fill(target_, target_ + frame_.size(), Pack(color) | kOpaque);
}

const SoftwareRasterizer::TextureRows* SoftwareRasterizer::RowsFor(const std::shared_ptr<const Image>& image) {
  TextureRows& rows = textures_[image->id()];
  // A new entry could match the version by chance, so the row list must also have been filled.
  if (rows.version == image->version() && !rows.first.empty()) return &rows;
  int w = image->width(), h = image->height();
  // A fully transparent row keeps first = w and last = -1, an empty range that still combines
  // properly with another row through min and max in SampleUpright.
  rows.first.assign(h, w);
  rows.last.assign(h, -1);
  const Rgba8* p = image->data();
  for (int y = 0; y < h; ++y, p += w) {
    int x = 0;
    while (x < w && p[x].a == 0) ++x;
    if (x == w) continue;
    int e = w - 1;
    while (p[e].a == 0) --e;
    rows.first[y] = x;
    rows.last[y] = e;
  }
  // Only watched: the entry does not keep the image alive, and EndFrame drops it once the image is
  // gone.
  rows.image = image;
  rows.version = image->version();
  return &rows;
}

void SoftwareRasterizer::EndFrame() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.image.expired(); });
  ++frameCount_;
  // Entries survive kScaledQuadFrames frames without use, so a picture missing for a moment need
  // not be sampled again.
  std::erase_if(scaled_, [&](const ScaledQuad& e) { return frameCount_ - e.lastUsed > kScaledQuadFrames; });
  std::erase_if(keptDraws_, [&](const KeptDraw& e) { return frameCount_ - e.lastUsed > kScaledQuadFrames; });
}

void SoftwareRasterizer::DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const Vertex> vertices,
                                       std::span<const int> indices, BlendMode blend) {
  const Image* tex = texture && !texture->empty() ? texture.get() : nullptr;
  // No texture means plain colour, but a texture without pixels draws nothing.
  if (texture && !tex) return;
  const TextureRows* rows = tex ? RowsFor(texture) : nullptr;
  // While composing, this leads straight to the pixel loops, so no picture is stored from inside
  // another. Other blends are not kept as a whole either.
  if (composing_ || blend != BlendMode::Alpha || vertices.empty()) {
    DrawTrianglesNow(tex, rows, vertices, indices, blend);
    return;
  }
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  Rect rect{FirstCentreAtOrPast(x0, width_), FirstCentreAtOrPast(y0, height_), FirstCentreAtOrPast(x1, width_),
            FirstCentreAtOrPast(y1, height_)};
  // A draw entirely off the frame is not even noted in the store.
  if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
  bool many = indices.size() / 3 >= kKeptDrawTriangles;
  bool large = static_cast<int64_t>(rect.x1 - rect.x0) * (rect.y1 - rect.y0) >= kCachedQuadArea;
  // One upright quad keeps its scaled pixels itself, whatever its blend.
  UprightQuad upright;
  bool oneUpright = vertices.size() == 4 && indices.size() == 6 && indices[0] == 0 && indices[1] == 1 &&
                    indices[2] == 2 && indices[3] == 0 && indices[4] == 2 && indices[5] == 3 &&
                    AsUpright(vertices.data(), upright);
  // Storing pays off for many triangles or a large area. A single upright quad without many
  // triangles is left to the store in DrawUprightQuad.
  if (!many && (!large || oneUpright)) {
    DrawTrianglesNow(tex, rows, vertices, indices, blend);
    return;
  }
  // Drawn just as the frame before (the interface standing, scenery that does not move): the
  // picture it made then is copied; the first time only the draw is noted.
  uint64_t id = tex ? tex->id() : 0, version = tex ? tex->version() : 0;
  // The sizes are compared before the bytes, so memcmp never reads past the shorter list. The
  // comparison is bitwise: the smallest change in a position, coordinate or colour makes it a
  // different draw.
  auto same = [&](const KeptDraw& e) {
    return e.texture == id && e.version == version && e.rect == rect && e.vertices.size() == vertices.size() &&
           e.indices.size() == indices.size() &&
           std::memcmp(e.vertices.data(), vertices.data(), vertices.size_bytes()) == 0 &&
           std::memcmp(e.indices.data(), indices.data(), indices.size_bytes()) == 0;
  };
  auto found = std::find_if(keptDraws_.begin(), keptDraws_.end(), same);
  if (found == keptDraws_.end()) {
    // Entered without pixels, which marks it as seen once. A draw that changes every frame
    // therefore costs a copy of its vertices and never a composed picture.
    KeptDraw& e = keptDraws_.emplace_back();
    e.texture = id;
    e.version = version;
    e.rect = rect;
    e.lastUsed = frameCount_;
    e.vertices.assign(vertices.begin(), vertices.end());
    e.indices.assign(indices.begin(), indices.end());
    DrawTrianglesNow(tex, rows, vertices, indices, blend);
    return;
  }
  KeptDraw& e = *found;
  e.lastUsed = frameCount_;
  if (e.pixels.empty()) {
    // The scratch buffer is all zero between uses: resize zeroes new words and the loop below
    // clears the area after copying it out.
    scratch_.resize(frame_.size(), 0);
    uint32_t* target = target_;
    target_ = scratch_.data();
    // Makes the pixel loops use kCompose and stay out of both stores. keptDraws_ is not altered
    // meanwhile, so `e` stays valid. target_ and composing_ must be restored before DrawKept,
    // which writes to the real target.
    composing_ = true;
    DrawTrianglesNow(tex, rows, vertices, indices, blend);
    composing_ = false;
    target_ = target;
    int columns = rect.x1 - rect.x0;
    e.pixels.resize(static_cast<size_t>(columns) * (rect.y1 - rect.y0));
    for (int y = rect.y0; y < rect.y1; ++y) {
      uint32_t* from = scratch_.data() + static_cast<size_t>(y) * width_ + rect.x0;
      std::memcpy(e.pixels.data() + static_cast<size_t>(y - rect.y0) * columns, from, columns * sizeof(uint32_t));
      // Transparent again for the next picture composed here.
      std::fill(from, from + columns, 0u);
    }
    FindRuns(e);
  }
  DrawKept(e);
}

void SoftwareRasterizer::DrawTrianglesNow(const Image* tex, const TextureRows* rows, std::span<const Vertex> vertices,
                                          std::span<const int> indices, BlendMode blend) {
  int n = static_cast<int>(vertices.size());
  // An incomplete triple at the end is ignored.
  size_t count = indices.size() / 3 * 3;
  for (size_t i = 0; i < count;) {
    // Two triangles making a quad the way DrawQuad gives them (0 1 2, 0 2 3), when upright, are
    // copied as a rectangle.
    if (i + 6 <= count) {
      const int* k = &indices[i];
      if (k[3] == k[0] && k[4] == k[2] && k[0] >= 0 && k[0] + 3 < n && k[1] == k[0] + 1 && k[2] == k[0] + 2 &&
          k[5] == k[0] + 3) {
        UprightQuad q;
        // If the quad is not upright, only its first triangle is drawn below, and the second
        // follows on the next pass.
        if (AsUpright(&vertices[k[0]], q)) {
          DrawUprightQuad(tex, rows, q, blend);
          i += 6;
          continue;
        }
      }
    }
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    i += 3;
    // A triangle with an index out of range is skipped, while the others of the draw still appear.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    DrawTriangle(tex, vertices[a], vertices[b], vertices[c], blend);
  }
}

void SoftwareRasterizer::FindRuns(KeptPixels& e) {
  int columns = e.rect.x1 - e.rect.x0, lines = e.rect.y1 - e.rect.y0;
  e.runs.clear();
  // The runs of line y are those from rowRuns[y] up to but not including rowRuns[y + 1]; a blank
  // line has the two equal.
  e.rowRuns.assign(lines + 1, 0);
  for (int y = 0; y < lines; ++y) {
    const uint32_t* row = e.pixels.data() + static_cast<size_t>(y) * columns;
    for (int x = 0; x < columns;) {
      uint32_t a = row[x] >> 24;
      int start = x;
      if (a == 0) {
        while (x < columns && (row[x] >> 24) == 0) ++x;
        continue;
      }
      bool opaque = a == 255;
      while (x < columns && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
      // A run is either all opaque or all partly transparent. Alphas of 0 0 255 255 128 0 make the
      // runs {2, 2, opaque} and {4, 1, not opaque}; transparent pixels belong to none and cost
      // nothing when drawn.
      e.runs.push_back({start, x - start, opaque});
    }
    e.rowRuns[y + 1] = static_cast<int32_t>(e.runs.size());
  }
  // Must follow the search for runs, which needs the alpha this step removes, and must happen only
  // once per picture. A red of 200 with alpha 128 is stored as 200 · 129 >> 8 = 100.
  if (e.blend == BlendMode::Additive) {
    // Kept as the light each pixel adds (colour times alpha, nothing in the alpha byte), so
    // drawing is a saturating add of bytes.
    for (uint32_t& p : e.pixels) {
      uint32_t w = Factor(p >> 24);
      p = ((p & 0xFF) * w) >> 8 | ((((p >> 8) & 0xFF) * w) >> 8) << 8 | ((((p >> 16) & 0xFF) * w) >> 8) << 16;
    }
  }
}

void SoftwareRasterizer::DrawKept(const KeptPixels& e) {
  int columns = e.rect.x1 - e.rect.x0, lines = e.rect.y1 - e.rect.y0;
  WithBlend(e.blend, [&](auto mode) {
    constexpr BlendMode M = decltype(mode)::value;
    for (int y = 0; y < lines; ++y) {
      const uint32_t* src = e.pixels.data() + static_cast<size_t>(y) * columns;
      // The picture was made for this exact place, so it is copied without clipping; its rect
      // already lies within the frame.
      uint32_t* d = target_ + static_cast<size_t>(e.rect.y0 + y) * width_ + e.rect.x0;
      for (int32_t r = e.rowRuns[y]; r < e.rowRuns[y + 1]; ++r) {
        const KeptPixels::Run& run = e.runs[r];
        // Opaque runs replace the frame's pixels, so most of a solid backdrop is a plain memory
        // copy.
        if (M == BlendMode::Alpha && run.opaque) {
          std::memcpy(d + run.start, src + run.start, run.length * sizeof(uint32_t));
        } else if (M == BlendMode::Alpha) {
          BlendOver(d + run.start, src + run.start, run.length, 1);
        } else if (M == BlendMode::Additive) {
          AddSaturated(d + run.start, src + run.start, run.length);
        } else {
          for (int x = run.start; x < run.start + run.length; ++x) Put<M>(d[x], src[x]);
        }
      }
    }
  });
}

void SoftwareRasterizer::DrawUprightQuad(const Image* tex, const TextureRows* rows, const UprightQuad& q,
                                         BlendMode blend) {
  int px0 = FirstCentreAtOrPast(q.x0, width_), px1 = FirstCentreAtOrPast(q.x1, width_);
  int py0 = FirstCentreAtOrPast(q.y0, height_), py1 = FirstCentreAtOrPast(q.y1, height_);
  if (px0 >= px1 || py0 >= py1) return;
  uint32_t color = Pack(q.color);
  if (!tex) {
    WithBlend(composing_ ? kCompose : blend, [&](auto mode) {
    constexpr BlendMode M = decltype(mode)::value;
      for (int y = py0; y < py1; ++y) {
        uint32_t* d = target_ + static_cast<size_t>(y) * width_;
        if (M == BlendMode::Alpha && (color >> 24) == 255) {
          std::fill(d + px0, d + px1, color);
        } else if (M == BlendMode::Alpha) {
          // Step 0 makes BlendOver read the single colour again for every pixel.
          BlendOver(d + px0, &color, px1 - px0, 0);
        } else {
          for (int x = px0; x < px1; ++x) Put<M>(d[x], color);
        }
      }
    });
    return;
  }
  Tint tint = TintOf(color);
  int columns = px1 - px0, lines = py1 - py0;
  // Small quads are cheaper to sample anew than to look up, and quads inside a composed picture
  // end up in that picture's own pixels. The product is taken in 64 bits so that it cannot
  // overflow.
  if (composing_ || static_cast<int64_t>(columns) * lines < kCachedQuadArea) {
    WithBlend(composing_ ? kCompose : blend, [&](auto mode) {
      constexpr BlendMode M = decltype(mode)::value;
      SampleUpright(tex, *rows, q, tint, px0, px1, py0, py1, target_ + static_cast<size_t>(py0) * width_ + px0, width_,
                    PutRunOf<M>);
    });
    return;
  }
  // A large picture drawn the same way as the frame before (a backdrop while the view stands
  // still) is copied from its scaled pixels; the first time only its place is noted.
  ScaledQuad key;
  // Textures are matched by id and version rather than by address, so changed contents or another
  // image at the same address do not find old pixels.
  key.texture = tex->id();
  key.version = tex->version();
  key.quad = q;
  key.rect = {px0, py0, px1, py1};
  key.blend = blend;
  auto same = [&](const ScaledQuad& e) {
    return e.texture == key.texture && e.version == key.version && e.rect == key.rect && e.blend == key.blend &&
           std::memcmp(&e.quad, &key.quad, sizeof(UprightQuad)) == 0;
  };
  auto found = std::find_if(scaled_.begin(), scaled_.end(), same);
  if (found == scaled_.end()) {
    key.lastUsed = frameCount_;
    // Stored without pixels; they are filled the next time the same quad comes, if that is before
    // EndFrame drops the entry.
    scaled_.push_back(std::move(key));
    WithBlend(composing_ ? kCompose : blend, [&](auto mode) {
      constexpr BlendMode M = decltype(mode)::value;
      SampleUpright(tex, *rows, q, tint, px0, px1, py0, py1, target_ + static_cast<size_t>(py0) * width_ + px0, width_,
                    PutRunOf<M>);
    });
    return;
  }
  ScaledQuad& e = *found;
  e.lastUsed = frameCount_;
  if (e.pixels.empty()) {
    // Zeroed because SampleUpright skips blank rows and columns, which have to read as
    // transparent.
    e.pixels.assign(static_cast<size_t>(columns) * lines, 0);
    // Samples are copied rather than blended, keeping their alpha for FindRuns. The tint is
    // already applied, so it must not be applied again when drawing.
    SampleUpright(tex, *rows, q, tint, px0, px1, py0, py1, e.pixels.data(), columns,
                  [](uint32_t* d, const uint32_t* s, int n) { std::memcpy(d, s, n * sizeof(uint32_t)); });
    FindRuns(e);
  }
  DrawKept(e);
}

// `out` is the pixel at (px0, py0) and `stride` is counted in pixels. `put` receives at most one
// run per row, with the blank columns at either end cut off, and must use the samples at once
// because the next row overwrites them.
template <class PutRun>
void SoftwareRasterizer::SampleUpright(const Image* tex, const TextureRows& rows, const UprightQuad& q, Tint tint,
                                       int px0, int px1, int py0, int py1, uint32_t* out, size_t stride,
                                       PutRun put) {
  int tw = tex->width(), th = tex->height();
  int columns = px1 - px0;
  // Kept between calls to save allocations, one set per thread. Their contents do not carry over
  // from one quad to the next.
  static thread_local std::vector<int32_t> columnIndex;
  static thread_local std::vector<uint16_t> columnWeight;
  static thread_local std::vector<uint32_t> blendedRow;
  static thread_local std::vector<uint32_t> sampledRow;
  sampledRow.resize(columns);
  columnIndex.resize(static_cast<size_t>(columns) * 2);
  columnWeight.resize(columns);
  int32_t* ci = columnIndex.data();
  int32_t* cn = ci + columns;
  uint16_t* cw = columnWeight.data();
  SampleAxis(q.x0, q.x1, q.u0, q.u1, tw, px0, px1, ci, cn, cw);
  bool white = tint.white();
  const Rgba8* pixels = tex->data();
  blendedRow.resize(tw);
  for (int y = py0; y < py1; ++y) {
    int32_t r0, r1;
    uint16_t fy;
    SampleAxis(q.y0, q.y1, q.v0, q.v1, th, y, y + 1, &r0, &r1, &fy);
    // Only the columns that show anything in the rows sampled.
    int c0 = rows.first[r0], c1 = rows.last[r0];
    // The second row counts only when it has weight.
    if (fy) {
      c0 = std::min(c0, rows.first[r1]);
      c1 = std::max(c1, rows.last[r1]);
    }
    if (c0 > c1) continue;
    int a = 0, b = columns;
    // A pixel is blank when both texels it reads lie on the same outer side of the columns that
    // show anything. Taking the min and max of the pair makes no assumption about their order.
    auto blank = [&](int p) { return std::max(ci[p], cn[p]) < c0 || std::min(ci[p], cn[p]) > c1; };
    while (a < b && blank(a)) ++a;
    while (b > a && blank(b - 1)) --b;
    if (a >= b) continue;
    uint32_t* d = out + static_cast<size_t>(y - py0) * stride;
    const Rgba8* row0 = pixels + static_cast<size_t>(r0) * tw;
    // Sampled across the row first, four pixels at a time, then handed over as a run.
    auto draw = [&](auto fetch) {
      uint32_t* sampled = sampledRow.data();
      LerpAcross(fetch, ci + a, cn + a, cw + a, sampled, b - a);
      if (!white) {
        for (int p = 0; p < b - a; ++p) sampled[p] = Modulate(sampled[p], tint);
      }
      put(d + a, sampled, b - a);
    };
    if (fy == 0) {
      draw([&](int i) { return Load(row0 + i); });
    } else {
      // The two rows blended once over the columns used, then across.
      const Rgba8* row1 = pixels + static_cast<size_t>(r1) * tw;
      // Columns run steadily one way, so the two ends bound all texels used; min and max also
      // cover the mirrored case.
      int lo = std::max(0, std::min(ci[a], ci[b - 1])), hi = std::min(tw - 1, std::max(cn[a], cn[b - 1]));
      // Blending whole rows pays only while few texels are skipped. For 100 pixels, 150 texels are
      // blended in advance, but 500 are not, and each pixel then blends just the texels it reads.
      if (hi - lo + 1 <= 2 * (b - a)) {
        uint32_t* blended = blendedRow.data();
        LerpRows(row0, row1, fy, blended, lo, hi + 1);
        draw([&](int i) { return blended[i]; });
      } else {
        draw([&](int i) { return Lerp(Load(row0 + i), Load(row1 + i), fy); });
      }
    }
  }
}

void SoftwareRasterizer::DrawTriangle(const Image* tex, const Vertex& va, const Vertex& vb, const Vertex& vc,
                                      BlendMode blend) {
  Vec2 a = va.position, b = vb.position, c = vc.position;
  // Twice the signed area; either winding is drawn. The test below drops slivers as well as NaN
  // and infinity, all of which would spoil the divisions by det.
  float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return;
  float ymin = std::min({a.y, b.y, c.y}), ymax = std::max({a.y, b.y, c.y});
  int py0 = FirstCentreAtOrPast(ymin, height_), py1 = FirstCentreAtOrPast(ymax, height_);
  if (py0 >= py1) return;
  float xmin = std::min({a.x, b.x, c.x}), xmax = std::max({a.x, b.x, c.x});
  if (FirstCentreAtOrPast(xmin, width_) >= FirstCentreAtOrPast(xmax, width_)) return;

  // Edges from their upper end, so an edge two triangles share is crossed at the same x by both
  // and each pixel along it is drawn once.
  struct Edge {
    float x, y, yEnd, slope;
  };
  Edge edges[3];
  const Vec2* ends[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (int e = 0; e < 3; ++e) {
    const Vec2* p = ends[e][0];
    const Vec2* q = ends[e][1];
    // Ordering the ends by y, then x, makes both triangles compute a shared edge with identical
    // arithmetic, whichever way round each lists it.
    if (p->y > q->y || (p->y == q->y && p->x > q->x)) std::swap(p, q);
    // A level edge has y equal to yEnd, so no line crosses it and its slope is not used.
    edges[e] = {p->x, p->y, q->y, q->y > p->y ? (q->x - p->x) / (q->y - p->y) : 0};
  }

  // Values across the triangle as planes: value(x, y) = at a + dx·(x − a.x) + dy·(y − a.y).
  auto gradient = [&](float A, float B, float C, float& dx, float& dy) {
    // With a = (0, 0), b = (10, 0), c = (0, 10) and values 0, 50, 0, det is 100, dx is 500 / 100 =
    // 5 and dy is 0.
    dx = ((B - A) * (c.y - a.y) - (C - A) * (b.y - a.y)) / det;
    dy = ((C - A) * (b.x - a.x) - (B - A) * (c.x - a.x)) / det;
  };
  uint32_t ca = Pack(va.color), cb = Pack(vb.color), cc = Pack(vc.color);
  // Compared as bytes, so colours that round to the same pixel value take the faster path.
  bool flat = ca == cb && cb == cc;
  float col[4][3];  // r, g, b, a of each vertex, 0..255
  for (int k = 0; k < 4; ++k) {
    col[k][0] = static_cast<float>((ca >> (8 * k)) & 0xFF);
    col[k][1] = static_cast<float>((cb >> (8 * k)) & 0xFF);
    col[k][2] = static_cast<float>((cc >> (8 * k)) & 0xFF);
  }
  float cdx[4] = {}, cdy[4] = {};
  if (!flat) {
    for (int k = 0; k < 4; ++k) gradient(col[k][0], col[k][1], col[k][2], cdx[k], cdy[k]);
  }
  int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;
  float ua = 0, udx = 0, udy = 0, vA = 0, vdx = 0, vdy = 0;
  if (tex) {
    // Less a half, so that whole numbers fall on texel centres.
    auto tu = [&](const Vertex& v) { return v.uv.x * static_cast<float>(tw) - 0.5f; };
    auto tv = [&](const Vertex& v) { return v.uv.y * static_cast<float>(th) - 0.5f; };
    ua = tu(va);
    vA = tv(va);
    gradient(ua, tu(vb), tu(vc), udx, udy);
    gradient(vA, tv(vb), tv(vc), vdx, vdy);
  }
  const Rgba8* pixels = tex ? tex->data() : nullptr;
  float maxU = static_cast<float>(tw - 1), maxV = static_cast<float>(th - 1);
  auto sample = [&](float u, float v) {
    // Clamped to the whole texture, so coordinates outside it repeat the border texels.
    u = std::clamp(u, 0.0f, maxU);
    v = std::clamp(v, 0.0f, maxV);
    int x = static_cast<int>(u), y = static_cast<int>(v);
    uint32_t fx = static_cast<uint32_t>((u - static_cast<float>(x)) * 256);
    uint32_t fy = static_cast<uint32_t>((v - static_cast<float>(y)) * 256);
    int x1 = std::min(x + 1, tw - 1), y1 = std::min(y + 1, th - 1);
    const Rgba8* r0 = pixels + static_cast<size_t>(y) * tw;
    const Rgba8* r1 = pixels + static_cast<size_t>(y1) * tw;
    uint32_t top = Lerp(Load(r0 + x), Load(r0 + x1), fx);
    uint32_t bottom = Lerp(Load(r1 + x), Load(r1 + x1), fx);
    return Lerp(top, bottom, fy);
  };

  static thread_local std::vector<uint32_t> spanScratch;
  static thread_local std::vector<uint16_t> weightScratch;
  WithBlend(composing_ ? kCompose : blend, [&](auto mode) {
    constexpr BlendMode M = decltype(mode)::value;
    for (int y = py0; y < py1; ++y) {
      float yc = static_cast<float>(y) + 0.5f;
      float xl = 0, xr = 0;
      int hits = 0;
      for (const Edge& e : edges) {
        // The lower end is excluded, so a line passing exactly through a corner does not count
        // both edges that meet there one above the other.
        if (yc < e.y || yc >= e.yEnd) continue;
        float x = e.x + (yc - e.y) * e.slope;
        if (hits++ == 0) {
          xl = xr = x;
        } else {
          xl = std::min(xl, x);
          xr = std::max(xr, x);
        }
      }
      if (hits < 2) continue;
      int x0 = FirstCentreAtOrPast(xl, width_), x1 = FirstCentreAtOrPast(xr, width_);
      if (x0 >= x1) continue;
      uint32_t* d = target_ + static_cast<size_t>(y) * width_;
      // The distance from vertex a to the first pixel's centre, at which the planes are evaluated;
      // further pixels step from there.
      float ox = static_cast<float>(x0) + 0.5f - a.x, oy = yc - a.y;
      if (!tex && flat) {
        if constexpr (M == BlendMode::Alpha) {
          BlendOver(d + x0, &ca, x1 - x0, 0);
        } else {
          for (int x = x0; x < x1; ++x) Put<M>(d[x], ca);
        }
        continue;
      }
      float ch[4], cs[4];
      for (int k = 0; k < 4; ++k) {
        ch[k] = col[k][0] + cdx[k] * ox + cdy[k] * oy;
        cs[k] = cdx[k];
      }
      float u = ua + udx * ox + udy * oy, v = vA + vdx * ox + vdy * oy;
      Tint flatTint = TintOf(ca);
      bool flatWhite = flatTint.white();
      if (tex && flat) {
        // One colour: texture coordinates stepped in 16.16 fixed point.
        auto fixed = [](float f) { return static_cast<int64_t>(std::clamp(f, -1e9f, 1e9f) * 65536.0f); };
        int64_t fu = fixed(u), fv = fixed(v), du = fixed(udx), dv = fixed(vdx);
        const int64_t maxFu = int64_t(tw - 1) << 16, maxFv = int64_t(th - 1) << 16;
        // Each pixel's four texels and weights first, then the blends four pixels at a time.
        int n = x1 - x0;
        // One block split into seven arrays of n: four texels per pixel, the two rows blended
        // across, and the result.
        spanScratch.resize(static_cast<size_t>(n) * 7);
        uint32_t* t00 = spanScratch.data();
        uint32_t* t10 = t00 + n;
        uint32_t* t01 = t10 + n;
        uint32_t* t11 = t01 + n;
        uint32_t* top = t11 + n;
        uint32_t* bottom = top + n;
        uint32_t* sampled = bottom + n;
        weightScratch.resize(static_cast<size_t>(n) * 2);
        uint16_t* wx = weightScratch.data();
        uint16_t* wy = wx + n;
        for (int k = 0; k < n; ++k, fu += du, fv += dv) {
          // Only the copies are clamped. fu and fv keep stepping, so a span that starts outside
          // the texture enters it at the right pixel.
          int64_t cu = std::clamp<int64_t>(fu, 0, maxFu), cv = std::clamp<int64_t>(fv, 0, maxFv);
          int ix = static_cast<int>(cu >> 16), iy = static_cast<int>(cv >> 16);
          wx[k] = static_cast<uint16_t>((cu >> 8) & 0xFF);
          wy[k] = static_cast<uint16_t>((cv >> 8) & 0xFF);
          int ix1 = std::min(ix + 1, tw - 1), iy1 = std::min(iy + 1, th - 1);
          const Rgba8* r0 = pixels + static_cast<size_t>(iy) * tw;
          const Rgba8* r1 = pixels + static_cast<size_t>(iy1) * tw;
          t00[k] = Load(r0 + ix);
          t10[k] = Load(r0 + ix1);
          t01[k] = Load(r1 + ix);
          t11[k] = Load(r1 + ix1);
        }
        // Across the upper and lower texel rows first, then down between the two.
        LerpArrays(t00, t10, wx, top, n);
        LerpArrays(t01, t11, wx, bottom, n);
        LerpArrays(top, bottom, wy, sampled, n);
        if (!flatWhite) {
          for (int k = 0; k < n; ++k) sampled[k] = Modulate(sampled[k], flatTint);
        }
        PutRunOf<M>(d + x0, sampled, n);
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        uint32_t shade = flat ? ca
                              : uint32_t(ToByte(ch[0])) | uint32_t(ToByte(ch[1])) << 8 |
                                    uint32_t(ToByte(ch[2])) << 16 | uint32_t(ToByte(ch[3])) << 24;
        uint32_t s = shade;
        if (tex) {
          s = sample(u, v);
          if (!flat) {
            // Colour varies between the vertices here, so the tint is rebuilt for each pixel from
            // the interpolated colour.
            s = Modulate(s, TintOf(shade));
          } else if (!flatWhite) {
            s = Modulate(s, flatTint);
          }
          u += udx;
          v += vdx;
        }
        if (!flat) {
          for (int k = 0; k < 4; ++k) ch[k] += cs[k];
        }
        Put<M>(d[x], s);
      }
    }
  });
}

void SoftwareRasterizer::BeginBlurLayer() {
  // A layer cannot be nested: a second begin leaves the current one in place.
  if (target_ != frame_.data()) return;
  // The layer starts opaque black with the frame's size, which Clear relies on when it fills
  // target_.
  layer_.assign(frame_.size(), kOpaque);
  target_ = layer_.data();
}

void SoftwareRasterizer::EndBlurLayer(float radius) {
  // Without a matching begin there is nothing to end and the frame is left as it is.
  if (target_ == frame_.data()) return;
  target_ = frame_.data();
  if (radius <= 0) {
    // The sizes are equal, so the copy reuses the frame's storage and target_ stays valid.
    frame_ = layer_;
    return;
  }
  // Blurred at a quarter of the size, as the accelerated path does it.
  int sw = std::max(1, width_ / 4), sh = std::max(1, height_ / 4);
  Image small(sw, sh);
  std::vector<uint32_t> smallWords(static_cast<size_t>(sw) * sh);
  Resample(layer_.data(), width_, height_, smallWords.data(), sw, sh);
  std::memcpy(static_cast<void*>(small.data()), smallWords.data(), smallWords.size() * sizeof(uint32_t));
  // The radius shrinks with the picture: 10 becomes 2, and anything under 4 is raised to 1.
  BoxBlur(small, std::max(1, static_cast<int>(radius / 4)), 3);
  std::memcpy(smallWords.data(), small.data(), smallWords.size() * sizeof(uint32_t));
  // Covers the whole frame, so whatever was drawn there before the layer began is replaced, not
  // blended with.
  Resample(smallWords.data(), sw, sh, frame_.data(), width_, height_);
}

// Reads the frame and not target_, so pixels of a blur layer still open are not included.
void SoftwareRasterizer::ReadPixels(Image& out) const {
  out.Resize(width_, height_);
  std::memcpy(static_cast<void*>(out.data()), frame_.data(), frame_.size() * sizeof(uint32_t));
  // The pixels were written straight into the image's memory, so the change has to be announced;
  // RowsFor, for one, trusts an unchanged version.
  out.MarkChanged();
}

}  // namespace engine
