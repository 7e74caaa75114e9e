/*
 * Turns a list of points into a band of triangles and hands it over in one draw. The points go to
 * world space, become samples that carry their distance along the line, are cut where a pattern
 * repeats, and get a sideways normal each; every segment then makes a quad from its two samples.
 * Width and colour follow the distance, not the point's index, so unevenly spaced points still
 * blend evenly.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"

namespace engine {

namespace {
// Opaque across the middle, fading at both edges: cheap anti-aliasing for lines of any width.
std::shared_ptr<const Image> SoftStrip() {
  static std::shared_ptr<const Image> strip = [] {
    const int n = 16;
    auto img = std::make_shared<Image>(1, n);
    for (int y = 0; y < n; ++y) {
      float v = (y + 0.5f) / n;
      // The fade takes 18% of the width on each side: of 16 rows, row 0 has alpha 44 and rows 3 to
      // 12 are opaque.
      float a = Clamp01(std::min(v, 1 - v) / 0.18f);
      img->Set(0, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
    img->MarkChanged();
    return img;
  }();
  return strip;
}

struct Sample {
  Vec2 p;
  float arc;  // distance along the line from its start
};
}  // namespace

void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i < 0 || i >= positionCount()) {
    Log::Write(LogLevel::Error, "LineRenderer: position index " + std::to_string(i) + " out of range");
    return;
  }
  positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
  if (i < 0 || i >= positionCount()) return {};
  return positions[static_cast<size_t>(i)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  std::vector<Vec3> pts = positions;
  if (!useWorldSpace) {
    Mat4 m = transform().localToWorldMatrix();
    for (auto& p : pts) p = m.MultiplyPoint(p);
  }
  // Closing repeats the first point at the end; with two points it would only retrace the same
  // segment.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPoints();
  if (pts.empty()) return Renderer::bounds();
  // Starts at the first point, as a default box could pull in a spot the line never touches.
  Bounds b(pts[0], {0, 0, 0});
  for (auto& p : pts) b.Encapsulate(p);
  float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += Vec3{w, w, 0};
  return b;
}

void LineRenderer::Draw(const RenderContext& ctx) {
  std::vector<Vec3> world = WorldPoints();
  if (world.size() < 2) return;
  std::vector<Sample> s;
  float total = 0;
  for (size_t i = 0; i < world.size(); ++i) {
    if (i > 0) total += Vec2::Distance(world[i - 1], world[i]);
    s.push_back({world[i], total});
  }
  // Points all on one spot have no direction, and the divisions by total below would fail.
  if (total <= 0) return;

  const Material& mat = activeMaterial();
  const bool tiled = pattern && pattern->texture && patternLength > 0;
  float offset = 0;  // in repeats of the pattern
  if (tiled && mat.rule() == MaterialRule::Scroll) {
    // With _Direction.x 2, the default scale 0.1 and a pattern length of 0.5, ten seconds give an
    // offset of 4 repeats.
    offset = ctx.time * mat.GetVector("_Direction").x * mat.GetFloat("_ScrollScale", 0.1f) / patternLength;
  }
  // A tiled pattern is cut where it repeats, since SDL clamps texture coordinates.
  if (tiled) {
    std::vector<Sample> cut;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      cut.push_back(s[i]);
      float u0 = s[i].arc / patternLength + offset, u1 = s[i + 1].arc / patternLength + offset;
      // Cuts at each whole repeat strictly inside the segment: from 0.4 to 2.5 that is 1 and 2, at
      // t of about 0.29 and 0.76. Ends already on a whole number are not cut again.
      for (float k = std::floor(u0) + 1; k < u1; k += 1) {
        float t = (k - u0) / (u1 - u0);
        cut.push_back({s[i].p + (s[i + 1].p - s[i].p) * t, s[i].arc + (s[i + 1].arc - s[i].arc) * t});
      }
    }
    cut.push_back(s.back());
    s = std::move(cut);
  }

  // Each point gets a left and a right vertex along the mitred normal of its two segments.
  const size_t n = s.size();
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(n * 4);
  // Direction from sample i to the next one at a different spot, skipping duplicates; zero when
  // none is left.
  auto dirAt = [&](size_t i) {
    size_t a = i, b = i + 1;
    while (b < n && (s[b].p - s[a].p).SqrLength() < 1e-12f) ++b;
    return b < n ? (s[b].p - s[a].p).Normalized() : Vec2{};
  };
  std::vector<Vec2> normals(n);
  Vec2 prev = dirAt(0);
  for (size_t i = 0; i < n; ++i) {
    // The first and last samples have one segment only, so it stands for both and the ends come
    // out square.
    Vec2 next = i + 1 < n ? dirAt(i) : prev;
    if (next.SqrLength() == 0) next = prev;
    if (prev.SqrLength() == 0) prev = next;
    Vec2 d = (prev + next).Normalized();
    // When the line doubles straight back, the two directions cancel and the next one decides.
    if (d.SqrLength() == 0) d = next;
    Vec2 nrm{-d.y, d.x};
    float cosHalf = Vec2::Dot(nrm, Vec2{-next.y, next.x});
    // Lengthening the normal keeps the band's width through a corner: a right angle gives 1 /
    // 0.707, about 1.41. The cap is 2.
    float miter = 1.0f / std::max(cosHalf, 0.5f);  // sharp corners are capped rather than spiking
    normals[i] = nrm * miter;
    prev = next;
  }
  if (loop && positions.size() > 2 && !tiled) {
    // The seam of a closed loop joins like every other corner.
    Vec2 a = (s[1].p - s[0].p).Normalized(), b = (s[n - 1].p - s[n - 2].p).Normalized();
    Vec2 d = (a + b).Normalized();
    Vec2 nrm{-d.y, d.x};
    float miter = 1.0f / std::max(Vec2::Dot(nrm, Vec2{-a.y, a.x}), 0.5f);
    // First and last sample lie on the same spot, so one shared normal closes the gap.
    normals[0] = normals[n - 1] = nrm * miter;
  }

  std::shared_ptr<const Image> tex = tiled ? pattern->texture : SoftStrip();
  Vec2 uvMin = tiled ? pattern->uvMin() : Vec2{0, 0}, uvMax = tiled ? pattern->uvMax() : Vec2{1, 1};
  for (size_t i = 0; i + 1 < n; ++i) {
    float u0 = s[i].arc / patternLength + offset, u1 = s[i + 1].arc / patternLength + offset;
    // Shifts the segment into 0..1 of one repeat: 3 to 3.5 becomes 0 to 0.5. The midpoint is used
    // because an end on a cut may round to either side.
    float base = std::floor((u0 + u1) * 0.5f);
    u0 -= base;
    u1 -= base;
    int first = static_cast<int>(verts.size());
    // Samples are not shared between segments: at a cut, one segment ends at u = 1 and the next
    // begins at u = 0.
    for (size_t k : {i, i + 1}) {
      float t = s[k].arc / total;
      float w = Lerp(startWidth, endWidth, t) * widthMultiplier * 0.5f;
      Color c = Color::Lerp(startColor, endColor, t);
      float u = k == i ? u0 : u1;
      float tu = tiled ? Lerp(uvMin.x, uvMax.x, Clamp01(u)) : 0.5f;
      verts.push_back({ctx.ToScreen(s[k].p + normals[k] * w), c, {tu, uvMin.y}});
      verts.push_back({ctx.ToScreen(s[k].p - normals[k] * w), c, {tu, uvMax.y}});
    }
    // 0 and 1 are the left and right of the start, 2 and 3 those of the end.
    for (int j : {0, 1, 2, 1, 3, 2}) idx.push_back(first + j);
  }
  BlendMode blend = mat.rule() == MaterialRule::Additive ? BlendMode::Additive : BlendMode::Alpha;
  ctx.out.DrawTriangles(tex, verts, idx, blend);
}

}  // namespace engine
