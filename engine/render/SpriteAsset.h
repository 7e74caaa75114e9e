// A sprite described in content, as a record:
//   {"record": "Sprite", "id": "props/crate", "shape": "roundedBox", "size": [1.2, 1.2],
//    "radius": 0.1, "fill": "wood", "outlineWidth": 0.05}
//   {"record": "Sprite", "id": "props/poster", "image": "props/poster.png", "pixelsPerUnit": 64}
// Colours are palette names, "#RRGGBB(AA)" or [r, g, b, a]; images are paths below the
// content folder. A shape may carry "layers", shapes of the same form painted over it, each at
// its own "offset" from the shape's origin:
//   {"record": "Sprite", "shape": "circle", "size": [1, 1], "fill": "skin",
//    "layers": [{"shape": "circle", "size": [0.12, 0.12], "offset": [0.2, 0.1], "fill": "black"}]}
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/render/Shape.h"

namespace engine {

struct PaletteColor {
  Color value{1, 1, 1, 1};
};

template <>
struct FieldCodec<PaletteColor> {
  static std::string TypeName() { return "colour"; }
  static bool Read(const nlohmann::json& j, PaletteColor& out, ReadContext& ctx);
};

template <>
struct EnumNames<ShapeKind> {
  static constexpr std::pair<ShapeKind, const char*> values[] = {{ShapeKind::Polygon, "polygon"},
                                                                 {ShapeKind::Circle, "circle"},
                                                                 {ShapeKind::Capsule, "capsule"},
                                                                 {ShapeKind::RoundedBox, "roundedBox"}};
};

struct SpriteAsset {
  ShapeKind shape = ShapeKind::RoundedBox;
  Vec2 size{1, 1};
  float radius = 0;
  std::vector<Vec2> points;
  PaletteColor fill;
  std::optional<PaletteColor> outline;
  float outlineWidth = 0.03f;
  std::optional<PaletteColor> gradient;
  float shading = 0.25f;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  std::string image;  // a PNG instead of a shape
  std::vector<SpriteAsset> layers;
  Vec2 offset{0, 0};  // a layer's place over the shape it is painted on

  ShapeDesc ToShape() const;
  // The sprite; nullptr (logged) when the image cannot be read or the shape is unusable.
  std::shared_ptr<Sprite> Make(const std::string& id, const std::string& contentRoot) const;

  static void DeclareFields(Fields<SpriteAsset>& f);
};

}  // namespace engine
