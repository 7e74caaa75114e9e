#include "engine/ui/RenderPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"

namespace engine::ui {

namespace {

// A quad as an origin and two unit axes, so points can be placed in its own pixels. An
// unturned quad is snapped to whole pixels: its edges then fall between pixels, not across.
struct Frame {
  Vec2 origin, ux{1, 0}, uy{0, 1};
  float w = 0, h = 0;
  bool axisAligned = false;
  Vec2 At(float x, float y) const { return origin + ux * x + uy * y; }
};

Frame MakeFrame(const Quad& q) {
  Frame f;
  Vec2 ex = q.p[3] - q.p[0], ey = q.p[1] - q.p[0];
  f.w = ex.Length();
  f.h = ey.Length();
  f.origin = q.p[0];
  if (f.w > 0) f.ux = ex / f.w;
  if (f.h > 0) f.uy = ey / f.h;
  f.axisAligned = std::fabs(f.ux.y) < 1e-4f && f.ux.x > 0 && std::fabs(f.uy.x) < 1e-4f && f.uy.y > 0;
  if (f.axisAligned) {
    float x0 = std::round(q.p[0].x), y0 = std::round(q.p[0].y);
    float x1 = std::round(q.p[0].x + f.w), y1 = std::round(q.p[0].y + f.h);
    f.origin = {x0, y0};
    f.ux = {1, 0};
    f.uy = {0, 1};
    f.w = x1 - x0;
    f.h = y1 - y0;
  }
  return f;
}

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

// A quad cut by the clip box, kept on the stack: painting cuts hundreds of them a frame. A
// convex quad gains at most one corner for each edge of the box; 20 holds any four corners,
// however rounding folds them.
struct Polygon {
  static constexpr size_t kMax = 20;
  Vertex v[kMax];
  size_t n = 0;
  void Push(const Vertex& x) { v[n++] = x; }
};

// Keeps the part of a convex polygon on the inner side of one edge of the clip box.
Polygon ClipEdge(const Polygon& in, int axis, float limit, bool keepBelow) {
  Polygon out;
  auto inside = [&](const Vertex& v) {
    float c = axis == 0 ? v.position.x : v.position.y;
    return keepBelow ? c <= limit : c >= limit;
  };
  for (size_t i = 0; i < in.n; ++i) {
    const Vertex& a = in.v[i];
    const Vertex& b = in.v[(i + 1) % in.n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out.Push(a);
    if (ia != ib) {
      float ca = axis == 0 ? a.position.x : a.position.y;
      float cb = axis == 0 ? b.position.x : b.position.y;
      out.Push(Mix(a, b, (limit - ca) / (cb - ca)));
    }
  }
  return out;
}

std::vector<std::string> WrapLines(const std::string& text, int px, bool bold, float width, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap) {
      lines.push_back(para);
    } else {
      // Greedy: as many words as fit; a word longer than the line stands alone.
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && engine::Text::Measure(candidate, px, bold).x > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace

void RenderPainter::SetClip(const Rect* screenClip) {
  if (screenClip) clip_ = *screenClip;
  else clip_.reset();
}

void RenderPainter::AddPolygon(Batch& b, std::initializer_list<Vertex> corners) const {
  Polygon poly;
  for (const Vertex& v : corners) {
    if (poly.n < 4) poly.Push(v);
  }
  if (clip_) {
    const Rect& c = *clip_;
    poly = ClipEdge(poly, 0, c.x, false);
    if (poly.n) poly = ClipEdge(poly, 0, c.x + c.width, true);
    if (poly.n) poly = ClipEdge(poly, 1, c.y, false);
    if (poly.n) poly = ClipEdge(poly, 1, c.y + c.height, true);
  }
  // Repeated points (a fan's shared centre) would make empty triangles.
  auto same = [](const Vertex& a, const Vertex& b) { return (a.position - b.position).SqrLength() < 1e-8f; };
  Polygon unique;
  for (size_t i = 0; i < poly.n; ++i) {
    if (!unique.n || !same(unique.v[unique.n - 1], poly.v[i])) unique.Push(poly.v[i]);
  }
  while (unique.n > 1 && same(unique.v[0], unique.v[unique.n - 1])) --unique.n;
  if (unique.n < 3) return;
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), unique.v, unique.v + unique.n);
  for (int i = 1; i + 1 < static_cast<int>(unique.n); ++i) {
    b.indices.insert(b.indices.end(), {base, base + i, base + i + 1});
  }
}

void RenderPainter::Flush(Batch& b, const std::shared_ptr<const Image>& texture) {
  if (!b.indices.empty()) out_.DrawTriangles(texture, b.vertices, b.indices, BlendMode::Alpha);
  b = {};
}

void RenderPainter::RoundedBox(const Quad& q, Color c, float radius, float stroke) {
  if (!boxCache_) {
    Batch b;
    TessellateRoundedBox(b, q, c, radius, stroke);
    Flush(b, nullptr);
    return;
  }
  BoxGeometryCache::Key key = BoxGeometryCache::MakeKey(q, c, radius, stroke, clip_);
  const BoxGeometryCache::Geometry* g = boxCache_->Find(key);
  if (!g) {
    Batch b;
    TessellateRoundedBox(b, q, c, radius, stroke);
    g = &boxCache_->Keep(key, {std::move(b.vertices), std::move(b.indices)});
  }
  if (!g->indices.empty()) out_.DrawTriangles(nullptr, g->vertices, g->indices, BlendMode::Alpha);
}

void RenderPainter::TessellateRoundedBox(Batch& b, const Quad& q, Color c, float radius, float stroke) const {
  Frame f = MakeFrame(q);
  float limit = std::floor(std::min(f.w, f.h) / 2);
  if (limit < 1 || c.a <= 0) return;
  // Whole pixels keep the straight edges on pixel boundaries, where they need no smoothing.
  float r = std::clamp(f.axisAligned ? std::round(radius) : radius, 0.0f, limit);
  float s = stroke > 0 ? std::clamp(f.axisAligned ? std::round(stroke) : stroke, 1.0f, limit) : 0;
  if (s > 0 && r > 0.5f) s = std::min(s, r);  // a rim wider than its corners would leave gaps
  // The curves' fade stays inside the box, so it never spills past the straight edges.
  auto at = [&](Vec2 p, float alpha) {
    p = {std::clamp(p.x, 0.0f, f.w), std::clamp(p.y, 0.0f, f.h)};
    return Vertex{f.At(p.x, p.y), c.WithAlpha(c.a * alpha), {0, 0}};
  };
  auto box = [&](float x0, float y0, float x1, float y1) {
    if (x1 > x0 && y1 > y0) AddPolygon(b, {at({x0, y0}, 1), at({x1, y0}, 1), at({x1, y1}, 1), at({x0, y1}, 1)});
  };
  float w = f.w, h = f.h;
  if (r <= 0.5f) {
    if (s <= 0) {
      box(0, 0, w, h);
    } else {
      box(0, 0, w, s);
      box(0, h - s, w, h);
      box(0, s, s, h - s);
      box(w - s, s, w, h - s);
    }
    return;
  }
  // The straight parts between the corners.
  if (s <= 0) {
    box(r, 0, w - r, h);
    box(0, r, r, h - r);
    box(w - r, r, w, h - r);
  } else {
    box(r, 0, w - r, s);
    box(r, h - s, w - r, h);
    box(0, r, s, h - r);
    box(w - s, r, w, h - r);
  }
  // The corners as fans of spokes; along each spoke the alpha fades over one pixel at the
  // outer edge (and at the inner edge of a rim), which smooths the curve.
  std::vector<std::pair<float, float>> profile;  // radius, alpha; inside out
  float inner = r - s;
  if (s <= 0 || inner <= 0.5f) {
    profile = {{0, 1}, {r - 0.5f, 1}, {r + 0.5f, 0}};
  } else if (inner + 0.5f > r - 0.5f) {
    profile = {{inner - 0.5f, 0}, {(inner + r) * 0.5f, 1}, {r + 0.5f, 0}};
  } else {
    profile = {{inner - 0.5f, 0}, {inner + 0.5f, 1}, {r - 0.5f, 1}, {r + 0.5f, 0}};
  }
  const Vec2 centres[4] = {{r, r}, {w - r, r}, {w - r, h - r}, {r, h - r}};
  const float starts[4] = {180, 270, 0, 90};
  int segments = std::clamp(static_cast<int>(std::ceil(r * 0.7f)), 2, 32);
  for (int corner = 0; corner < 4; ++corner) {
    for (int k = 0; k < segments; ++k) {
      float a0 = (starts[corner] + 90.0f * k / segments) * kDeg2Rad;
      float a1 = (starts[corner] + 90.0f * (k + 1) / segments) * kDeg2Rad;
      Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
      for (size_t i = 0; i + 1 < profile.size(); ++i) {
        auto [ra, aa] = profile[i];
        auto [rb, ab] = profile[i + 1];
        AddPolygon(b, {at(centres[corner] + d0 * ra, aa), at(centres[corner] + d0 * rb, ab),
                       at(centres[corner] + d1 * rb, ab), at(centres[corner] + d1 * ra, aa)});
      }
    }
  }
}

void RenderPainter::FillRect(const Quad& q, Color c, float cornerRadiusPx) { RoundedBox(q, c, cornerRadiusPx, 0); }

void RenderPainter::StrokeRect(const Quad& q, Color c, float widthPx, float cornerRadiusPx) {
  RoundedBox(q, c, cornerRadiusPx, std::max(widthPx, 1.0f));
}

void RenderPainter::DrawSprite(const Sprite& sprite, const Quad& q, Color c, bool preserveAspect) {
  if (!sprite.texture) return;
  Frame f = MakeFrame(q);
  float x0 = 0, y0 = 0, w = f.w, h = f.h;
  float aspect = sprite.rect.height > 0 ? static_cast<float>(sprite.rect.width) / sprite.rect.height : 0;
  if (preserveAspect && aspect > 0 && w > 0 && h > 0) {
    if (w / h > aspect) {
      x0 = (w - h * aspect) * 0.5f;
      w = h * aspect;
    } else {
      y0 = (h - w / aspect) * 0.5f;
      h = w / aspect;
    }
  }
  const Sprite* drawn = &sprite;
  std::shared_ptr<const Sprite> redrawn;
  // A drawn shape shown upright at another size than it was made for is drawn again at the
  // size it shows and placed pixel for pixel, so icons stay sharp however small they are.
  if (f.axisAligned && sprite.shape && h > 0 && std::fabs(w / h - aspect) < 0.02f * aspect + 0.5f / h) {
    redrawn = RedrawnAtHeight(sprite, static_cast<int>(std::lround(h)));
    if (redrawn && redrawn->texture) {
      float sw = static_cast<float>(redrawn->rect.width), sh = static_cast<float>(redrawn->rect.height);
      x0 = std::round(x0 + (w - sw) * 0.5f);
      y0 = std::round(y0 + (h - sh) * 0.5f);
      w = sw;
      h = sh;
      drawn = redrawn.get();
    }
  }
  Vec2 uvMin = drawn->uvMin(), uvMax = drawn->uvMax();
  Batch b;
  AddPolygon(b, {{f.At(x0, y0), c, {uvMin.x, uvMax.y}},
                 {f.At(x0 + w, y0), c, {uvMax.x, uvMax.y}},
                 {f.At(x0 + w, y0 + h), c, {uvMax.x, uvMin.y}},
                 {f.At(x0, y0 + h), c, {uvMin.x, uvMin.y}}});
  Flush(b, drawn->texture);
}

void RenderPainter::DrawText(const std::string& text, const Quad& box, const TextStyle& style) {
  Frame f = MakeFrame(box);
  int px = std::max(1, static_cast<int>(std::lround(style.fontSizePx)));
  TextLayoutCache::Key key;
  const TextLayoutCache::Layout* layout = nullptr;
  if (textCache_) {
    key = {text, px, style.bold, style.wrap, style.wrap ? std::bit_cast<uint32_t>(f.w) : 0u};
    layout = textCache_->Find(key);
  }
  TextLayoutCache::Layout made;
  if (!layout) {
    made.lineHeight = engine::Text::Measure("Ag", px, style.bold).y;
    if (made.lineHeight <= 0) return;
    std::vector<std::string> lines = WrapLines(text, px, style.bold, f.w, style.wrap);
    bool whole = true;  // a line that would not render is asked for again next time
    for (const std::string& line : lines) {
      made.lines.push_back(engine::Text::Render(line, px, style.bold));
      whole = whole && (made.lines.back() || line.empty());
    }
    layout = textCache_ && whole ? &textCache_->Keep(std::move(key), std::move(made)) : &made;
  }
  float lineHeight = layout->lineHeight;
  int column = static_cast<int>(style.alignment) % 3, row = static_cast<int>(style.alignment) / 3;
  float block = lineHeight * layout->lines.size();
  float top = row == 0 ? f.h : row == 1 ? (f.h + block) * 0.5f : block;
  for (size_t i = 0; i < layout->lines.size(); ++i) {
    const std::shared_ptr<const engine::Image>& img = layout->lines[i];
    if (!img) continue;
    float w = static_cast<float>(img->width()), h = static_cast<float>(img->height());
    float x = column == 0 ? 0 : column == 1 ? (f.w - w) * 0.5f : f.w - w;
    float y = top - lineHeight * (i + 1) + (lineHeight - h) * 0.5f;
    if (f.axisAligned) {
      // Whole pixels: the glyphs land on the pixel grid they were rendered for.
      x = std::round(x);
      y = std::round(y);
    }
    Batch b;
    AddPolygon(b, {{f.At(x, y), style.color, {0, 1}},
                   {f.At(x + w, y), style.color, {1, 1}},
                   {f.At(x + w, y + h), style.color, {1, 0}},
                   {f.At(x, y + h), style.color, {0, 0}}});
    Flush(b, img);
  }
}

}  // namespace engine::ui
