/*
 * Turns a sprite record read from content into a drawable sprite. The field table maps record keys
 * to members, with colours going through their own codec. Make then either loads the named image
 * or converts the record and its layers to a shape description and rasterises that. The record
 * itself is left unchanged, so it can be made again.
 */
#include "engine/render/SpriteAsset.h"

#include <filesystem>

#include "engine/content/RecordRegistry.h"
#include "engine/core/Log.h"

namespace engine {

bool FieldCodec<PaletteColor>::Read(const nlohmann::json& j, PaletteColor& out, ReadContext& ctx) {
  auto c = ParseColor(j);
  // A string that fails to parse is quoted back, since a misspelt name is the likely cause; other
  // JSON types get the general message below.
  if (!c && j.is_string()) {
    ctx.Error("unknown colour \"" + j.get<std::string>() + "\" (a palette name, \"#RRGGBB\" or \"#RRGGBBAA\")");
    return false;
  }
  if (!c) return ExpectedError(ctx, "a palette colour name, \"#RRGGBB\" or [r, g, b, a]", j);
  out.value = *c;
  return true;
}

ShapeDesc SpriteAsset::ToShape() const {
  ShapeDesc d;
  d.kind = shape;
  d.size = size;
  d.radius = radius;
  // A circle may be given by radius alone: radius 2 with the size left at 1 by 1 becomes 4 by 4.
  // Any other size wins over the radius.
  if (shape == ShapeKind::Circle && radius > 0 && size == Vec2{1, 1}) d.size = {radius * 2, radius * 2};
  d.points = points;
  d.fill = fill.value;
  if (outline) d.outline = outline->value;
  d.outlineWidth = outlineWidth;
  if (gradient) d.gradient = gradient->value;
  d.shading = shading;
  d.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  d.pivot = pivot;
  d.offset = offset;
  // Recursive, so layers may carry layers of their own.
  for (const SpriteAsset& layer : layers) d.layers.push_back(layer.ToShape());
  return d;
}

std::shared_ptr<Sprite> SpriteAsset::Make(const std::string& id, const std::string& contentRoot) const {
  // An image takes precedence: the shape fields are then ignored.
  if (!image.empty()) {
    auto img = Image::LoadPng((std::filesystem::path(contentRoot) / image).string());
    return img ? Sprite::FromImage(img, pixelsPerUnit, pivot, id) : nullptr;
  }
  // The lambda receives itself as `self`, because a lambda held in an `auto` variable cannot name
  // itself in its own body.
  auto tooFewPoints = [](const SpriteAsset& s, auto& self) -> bool {
    if (s.shape == ShapeKind::Polygon && s.points.size() < 3) return true;
    for (const SpriteAsset& layer : s.layers) {
      if (self(layer, self)) return true;
    }
    return false;
  };
  // Checked over the whole tree first, so one bad layer rejects the sprite.
  if (tooFewPoints(*this, tooFewPoints)) {
    Log::Write(LogLevel::Error, "Sprite \"" + id + "\": a polygon needs at least three points");
    return nullptr;
  }
  return RasterizeShape(ToShape(), id);
}

void SpriteAsset::DeclareFields(Fields<SpriteAsset>& f) {
  f.Add("shape", &SpriteAsset::shape)
      .Add("size", &SpriteAsset::size)
      .Add("radius", &SpriteAsset::radius)
      .Add("points", &SpriteAsset::points)
      .Add("fill", &SpriteAsset::fill)
      .Add("outline", &SpriteAsset::outline)
      .Add("outlineWidth", &SpriteAsset::outlineWidth)
      .Add("gradient", &SpriteAsset::gradient)
      .Add("shading", &SpriteAsset::shading)
      .Add("pixelsPerUnit", &SpriteAsset::pixelsPerUnit)
      .Add("pivot", &SpriteAsset::pivot)
      .Add("image", &SpriteAsset::image)
      .Add("layers", &SpriteAsset::layers)
      .Add("offset", &SpriteAsset::offset);
}

}  // namespace engine

REGISTER_RECORD(engine::SpriteAsset, "Sprite")
