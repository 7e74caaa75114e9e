/*
 * Turns shape descriptions from JSON into sprites by evaluating a signed distance at every pixel
 * centre and deriving edge coverage, outline and shading from it. FromJson validates the input and
 * fills a ShapeDesc. RasterizeShape then measures the picture, flattens the shape and its nested
 * layers into a paint list, shades and composites each pixel, and sets the sprite's pivot and
 * content box. The sprite keeps a copy of its description, from which RedrawnAtHeight rasterises
 * it again at another resolution, holding recent results in a small list on the sprite itself.
 * Distances and sizes are in world units with y up, while image rows run downward.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Palette.h"

namespace engine {

namespace {

// Measures against the box shrunk by r, then subtracts r to round the corners. With half = (1,
// 0.5), r = 0.2 and p = (1.2, 0), q is (0.4, -0.3), the outside length is 0.4 and the result 0.2.
// Inside the shrunken box the larger, negative component of q takes over, so the distance stays
// signed.
float SdRoundedBox(Vec2 p, Vec2 half, float r) {
  // A radius beyond half the shorter side would push the shrunken box past zero size; limited, it
  // gives fully round ends.
  r = std::min({r, half.x, half.y});
  Vec2 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the centre segment less the radius. A 3 × 1 capsule has r = 0.5 and a segment from
// (-1, 0) to (1, 0). With equal sides the segment shrinks to a point, denom is 0 and h stays 0,
// which makes a circle.
float SdCapsule(Vec2 p, Vec2 size) {
  // Rounded along its longer axis.
  bool horizontal = size.x >= size.y;
  float r = (horizontal ? size.y : size.x) * 0.5f;
  float half = (horizontal ? size.x : size.y) * 0.5f - r;
  Vec2 a = horizontal ? Vec2{-half, 0} : Vec2{0, -half};
  Vec2 b = horizontal ? Vec2{half, 0} : Vec2{0, half};
  Vec2 pa = p - a, ba = b - a;
  float denom = Vec2::Dot(ba, ba);
  float h = denom > 0 ? std::clamp(Vec2::Dot(pa, ba) / denom, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length() - r;
}

// Keeps the smallest squared distance to an edge and takes a single root at the end. j starts at
// the last corner, so the closing edge is included. Fewer than three points count as infinitely
// far, which draws nothing.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = Vec2::Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    // The floor on the divisor lets two equal neighbouring corners through: t becomes 0 and the
    // distance is that to the corner.
    float t = std::clamp(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
    Vec2 b = w - e * t;
    d = std::min(d, Vec2::Dot(b, b));
    // Crossing count of a ray toward +x decides the sign for either winding.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      // The two height tests differ only when the edge's ends have different y, so the division
      // above cannot be by zero, and a corner exactly at the ray's height is not counted twice.
      inside = !inside;
    }
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// The edges must differ, but e0 may be the larger: the ramp then falls as x grows, which the gloss
// in ShadeAt relies on. SmoothStep(0.3, 0, 0.15) has t = 0.5 and gives 0.5.
float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// The shape's own box around the pivot point (0, 0), before the margin.
void ShapeBox(const ShapeDesc& d, Vec2& min, Vec2& max) {
  // Polygon corners are relative to the pivot, so this box need not be centred on the origin; the
  // other kinds always are. A polygon without points falls back to its size.
  if (d.kind == ShapeKind::Polygon && !d.points.empty()) {
    min = max = d.points[0];
    for (Vec2 p : d.points) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return;
  }
  Vec2 s = d.size;
  if (d.kind == ShapeKind::Circle) s = {d.size.x, d.size.x};
  min = {-s.x * 0.5f, -s.y * 0.5f};
  max = {s.x * 0.5f, s.y * 0.5f};
}

const struct {
  const char* name;
  Color color;
} kNamedColors[] = {
    {"skyTop", palette::kSkyTop},     {"skyBottom", palette::kSkyBottom}, {"backdrop", palette::kBackdrop},
    {"ground", palette::kGround},     {"groundTop", palette::kGroundTop}, {"stone", palette::kStone},
    {"wood", palette::kWood},         {"metal", palette::kMetal},         {"darkMetal", palette::kDarkMetal},
    {"skin", palette::kSkin},         {"cloth", palette::kCloth},         {"clothDark", palette::kClothDark},
    {"blood", palette::kBlood},       {"bloodDark", palette::kBloodDark}, {"flesh", palette::kFlesh},
    {"bone", palette::kBone},         {"red", palette::kRed},             {"orange", palette::kOrange},
    {"yellow", palette::kYellow},     {"green", palette::kGreen},         {"teal", palette::kTeal},
    {"blue", palette::kBlue},         {"purple", palette::kPurple},       {"fire", palette::kFire},
    {"laser", palette::kLaser},       {"panel", palette::kPanel},         {"panelLight", palette::kPanelLight},
    {"button", palette::kButton},     {"buttonPressed", palette::kButtonPressed},
    {"text", palette::kText},         {"textDim", palette::kTextDim},     {"coin", palette::kCoin},
    {"outline", palette::kOutline},   {"white", palette::kWhite},         {"black", palette::kBlack},
};

}  // namespace

std::optional<Color> ParseColor(const nlohmann::json& j) {
  // Three numbers leave alpha at 1. Components are taken as they are, without clamping to 0..1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return std::nullopt;
      c[i] = j[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  if (!j.is_string()) return std::nullopt;
  std::string s = j.get<std::string>();
  if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
    // Every digit is checked first, because stoul throws when it finds no number and otherwise
    // stops quietly at the first bad character.
    for (size_t i = 1; i < s.size(); ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    }
    uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    if (s.size() == 7) return palette::Hex(v);
    // With eight digits red is the top byte: "#11223380" gives red 0x11, green 0x22, blue 0x33 and
    // alpha 0x80.
    return Color::FromRgba8(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v));
  }
  for (auto& n : kNamedColors) {
    if (s == n.name) return n.color;
  }
  return std::nullopt;
}

// Stops at the first problem, which replaces whatever `error` held; on success `error` is not
// touched. Missing keys keep the defaults of ShapeDesc. Layers and the offset are not read here.
std::optional<ShapeDesc> ShapeDesc::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a shape is a JSON object";
    return std::nullopt;
  }
  ShapeDesc d;
  // The readers return true for an absent key, so only a present but malformed value ends the
  // parse.
  auto readVec2 = [&](const char* key, Vec2& out) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      error = std::string(key) + ": expected [x, y]";
      return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  };
  auto readFloat = [&](const char* key, float& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
      error = std::string(key) + ": expected a number";
      return false;
    }
    out = j[key].get<float>();
    return true;
  };
  auto readColor = [&](const char* key, std::optional<Color>& out) {
    if (!j.contains(key)) return true;
    out = ParseColor(j[key]);
    if (!out) error = std::string(key) + ": expected a palette name, \"#RRGGBB\" or [r, g, b, a]";
    return out.has_value();
  };
  std::string kind = j.value("shape", std::string("roundedBox"));
  if (kind == "polygon") d.kind = ShapeKind::Polygon;
  else if (kind == "circle") d.kind = ShapeKind::Circle;
  else if (kind == "capsule") d.kind = ShapeKind::Capsule;
  else if (kind == "roundedBox" || kind == "box") d.kind = ShapeKind::RoundedBox;
  else {
    error = "shape: unknown kind \"" + kind + "\"";
    return std::nullopt;
  }
  std::optional<Color> fill;
  if (!readVec2("size", d.size) || !readFloat("radius", d.radius) || !readFloat("outlineWidth", d.outlineWidth) ||
      !readFloat("shading", d.shading) || !readFloat("pixelsPerUnit", d.pixelsPerUnit) || !readVec2("pivot", d.pivot) ||
      !readColor("fill", fill) || !readColor("outline", d.outline) || !readColor("gradient", d.gradient)) {
    return std::nullopt;
  }
  if (fill) d.fill = *fill;
  // An explicit size wins over the radius. Without one, a radius of 0.4 becomes a size of 0.8 ×
  // 0.8, which is what ShapeDistance and ShapeBox go by.
  if (d.kind == ShapeKind::Circle && !j.contains("size") && d.radius > 0) d.size = {d.radius * 2, d.radius * 2};
  if (d.kind == ShapeKind::Polygon) {
    // A missing list reads as an empty one, so the count check below reports it.
    const auto& pts = j.contains("points") ? j["points"] : nlohmann::json::array();
    for (const auto& p : pts) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        error = "points: expected a list of [x, y]";
        return std::nullopt;
      }
      d.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    if (d.points.size() < 3) {
      error = "points: a polygon needs at least three";
      return std::nullopt;
    }
  }
  // RasterizeShape divides by this to get the size of a pixel.
  if (d.pixelsPerUnit <= 0) {
    error = "pixelsPerUnit: must be above 0";
    return std::nullopt;
  }
  return d;
}

// `p` is relative to this shape's own origin and its layers are not considered; ShadeAt takes the
// layer's offset off first.
float ShapeDistance(const ShapeDesc& d, Vec2 p) {
  switch (d.kind) {
    case ShapeKind::Circle: return p.Length() - d.size.x * 0.5f;
    case ShapeKind::Capsule: return SdCapsule(p, d.size);
    case ShapeKind::RoundedBox: return SdRoundedBox(p, d.size * 0.5f, d.radius);
    case ShapeKind::Polygon: return SdPolygon(p, d.points);
  }
  return 1e9f;
}

namespace {

constexpr int kMargin = 2;  // transparent pixels around every drawn shape

// One shape of a picture, placed, with what its shading needs worked out once.
struct Painted {
  // Borrowed: the description must outlive the paint list, as RasterizeShape's argument does.
  const ShapeDesc* d;
  Vec2 offset;    // of the shape's origin from the picture's
  Vec2 min, max;  // its own box around its origin
  Color outline, bottom;
  float outlineWidth, rim;
};

// Parents go in before their layers, so the list is in painting order with the root at index 0.
// Offsets add up through nested layers.
void Collect(const ShapeDesc& d, Vec2 offset, float px, std::vector<Painted>& out) {
  Painted p{&d, offset, {}, {}, d.outline.value_or(palette::OutlineFor(d.fill)), d.gradient.value_or(d.fill),
            std::max(0.0f, d.outlineWidth), 0};
  ShapeBox(d, p.min, p.max);
  // The shaded rim is 18% of the shorter side but at least four pixels wide. A 1.2 × 0.4 box at
  // 100 pixels per unit gets 0.072 rather than 0.04.
  p.rim = std::max(4 * px, std::min(p.max.x - p.min.x, p.max.y - p.min.y) * 0.18f);
  out.push_back(p);
  for (const ShapeDesc& layer : d.layers) Collect(layer, offset + layer.offset, px, out);
}

// The shape's colour at the picture's point `w`, its edge coverage in the alpha.
Color ShadeAt(const Painted& s, Vec2 w, float px) {
  Vec2 p = w - s.offset;
  float dist = ShapeDistance(*s.d, p);
  // Coverage over one pixel of distance gives smooth edges without supersampling.
  float coverage = Clamp01(0.5f - dist / px);
  // With px = 0.01 a pixel centre on the edge is half covered, and one 0.005 outside or farther
  // gets nothing.
  if (coverage <= 0) return {0, 0, 0, 0};
  const ShapeDesc& d = *s.d;
  float v = Clamp01((s.max.y - p.y) / std::max(s.max.y - s.min.y, px));  // 0 at the top, 1 at the bottom
  Color body = Color::Lerp(d.fill, s.bottom, v);
  // Light from above: brighter top, darker bottom, and a soft darkening toward the rim.
  float light = 1 + d.shading * (0.35f - 0.7f * v);
  // Depth below the inner side of the outline. With an outline of 0.03, a point 0.05 inside the
  // shape has an inset of 0.02; within the outline it is negative.
  float inset = -dist - s.outlineWidth;
  float rimShade = 1 - d.shading * 0.6f * (1 - SmoothStep(0, s.rim, inset));
  float gloss =
      d.shading * 0.35f * SmoothStep(s.rim * 1.5f, 0, std::fabs(inset - s.rim * 0.6f)) * (v < 0.5f ? 1.0f - v * 2 : 0);
  Color c{std::min(1.0f, body.r * light * rimShade + gloss), std::min(1.0f, body.g * light * rimShade + gloss),
          std::min(1.0f, body.b * light * rimShade + gloss), body.a};
  // Skipped without an outline, as toOutline would still be 0.5 at the very edge and tint it.
  if (s.outlineWidth > 0) {
    float toOutline = Clamp01(0.5f - inset / px);  // 1 in the outline band, 0 well inside
    c = Color::Lerp(c, s.outline, toOutline);
  }
  c.a *= coverage;
  return c;
}

// `top` painted over `under`, both with straight alpha.
Color Over(Color top, Color under) {
  // Dividing by the combined alpha keeps the result straight. White at 0.5 over black at 0.5 gives
  // alpha 0.75 and a grey of 0.5 / 0.75, about 0.67.
  float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The box around the picture's origin that holds the shape and all its layers.
void PictureBox(const ShapeDesc& d, Vec2 offset, Vec2& min, Vec2& max) {
  // `min` and `max` are only ever widened, so the caller must set them to a real box first.
  Vec2 lo, hi;
  ShapeBox(d, lo, hi);
  min = {std::min(min.x, lo.x + offset.x), std::min(min.y, lo.y + offset.y)};
  max = {std::max(max.x, hi.x + offset.x), std::max(max.y, hi.y + offset.y)};
  for (const ShapeDesc& layer : d.layers) PictureBox(layer, offset + layer.offset, min, max);
}

}  // namespace

std::shared_ptr<Sprite> RasterizeShape(const ShapeDesc& d, std::string name) {
  Vec2 min, max;
  ShapeBox(d, min, max);
  PictureBox(d, {}, min, max);
  const float ppu = d.pixelsPerUnit;
  const int margin = kMargin;
  // A width of 1.5 at 100 pixels per unit makes 150 + 4 = 154 pixels. An empty box still gets one
  // pixel inside the margin.
  int w = std::max(1, static_cast<int>(std::ceil((max.x - min.x) * ppu))) + margin * 2;
  int h = std::max(1, static_cast<int>(std::ceil((max.y - min.y) * ppu))) + margin * 2;
  auto img = std::make_shared<Image>(w, h);
  const float px = 1.0f / ppu;  // one texture pixel in world units
  std::vector<Painted> shapes;
  Collect(d, {}, px, shapes);
  const Vec2 origin{min.x - margin * px, max.y + margin * px};  // world point of the top-left pixel corner

  for (int y = 0; y < h; ++y) {
    // Rows run down while world y runs up; the half samples each pixel at its centre.
    float wy = origin.y - (y + 0.5f) * px;
    for (int x = 0; x < w; ++x) {
      Vec2 p{origin.x + (x + 0.5f) * px, wy};
      Color c = ShadeAt(shapes[0], p, px);
      for (size_t i = 1; i < shapes.size(); ++i) c = Over(ShadeAt(shapes[i], p, px), c);
      if (c.a <= 0) continue;
      img->Set(x, y, Rgba8::From(c));
    }
  }
  auto sprite = Sprite::FromImage(img, ppu, {0, 0}, std::move(name));
  // The pivot is the shape's origin, wherever the box puts it, unless content moves it.
  bool defaultPivot = d.pivot.x == 0.5f && d.pivot.y == 0.5f;
  if (d.kind == ShapeKind::Polygon && defaultPivot) {
    // A pivot is a fraction of the whole texture from its bottom left. A polygon starting at x =
    // -0.5 and 1.5 wide has origin.x = -0.52 at 100 pixels per unit, giving 52 / 154.
    sprite->pivot = {(0 - origin.x) * ppu / w, (0 - (origin.y - h * px)) * ppu / h};
  } else {
    // Keep the margin out of the pivot: content's pivot is over the shape itself.
    float sw = max.x - min.x, sh = max.y - min.y;
    sprite->pivot = {(margin * px + d.pivot.x * sw) * ppu / w, (margin * px + d.pivot.y * sh) * ppu / h};
  }
  // The margin and the rounding up to whole pixels are no part of the shape's size.
  Vec2 pivotPoint = d.kind == ShapeKind::Polygon && defaultPivot
                        ? Vec2{}
                        : Vec2{min.x + d.pivot.x * (max.x - min.x), min.y + d.pivot.y * (max.y - min.y)};
  sprite->contentMin = min - pivotPoint;
  sprite->contentMax = max - pivotPoint;
  sprite->hasContentBox = true;
  sprite->shape = std::make_shared<const ShapeDesc>(d);
  return sprite;
}

// `sprite.redrawn` is ordered by last use, newest first, and changes even though the sprite is
// const, so calls on one sprite must not overlap between threads.
std::shared_ptr<const Sprite> RedrawnAtHeight(const Sprite& sprite, int pixels) {
  constexpr size_t kKept = 6;
  if (!sprite.shape || pixels < 2 * kMargin + 2 || pixels > 512 || pixels == sprite.rect.height) return nullptr;
  for (size_t i = 0; i < sprite.redrawn.size(); ++i) {
    if (sprite.redrawn[i]->rect.height != pixels) continue;
    // Copied before the erase, which destroys the list's own pointer.
    std::shared_ptr<const Sprite> found = sprite.redrawn[i];
    sprite.redrawn.erase(sprite.redrawn.begin() + static_cast<long>(i));
    sprite.redrawn.insert(sprite.redrawn.begin(), found);
    return found;
  }
  Vec2 min, max;
  ShapeBox(*sprite.shape, min, max);
  PictureBox(*sprite.shape, {}, min, max);
  float height = max.y - min.y;
  if (!(height > 0)) return nullptr;
  ShapeDesc d = *sprite.shape;
  // A hair under, so that rounding the shape up to whole pixels lands on `pixels` exactly.
  d.pixelsPerUnit = (static_cast<float>(pixels - 2 * kMargin) - 0.01f) / height;
  std::shared_ptr<const Sprite> made = RasterizeShape(d, sprite.name);
  sprite.redrawn.insert(sprite.redrawn.begin(), made);
  // A sprite pushed out lives on for as long as a caller holds it.
  if (sprite.redrawn.size() > kKept) sprite.redrawn.pop_back();
  return made;
}

}  // namespace engine
