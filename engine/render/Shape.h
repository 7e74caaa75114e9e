// Sprites drawn by code from a description in content: the game's objects get a deliberate
// look (outline, soft shading, anti-aliased edges) without an artist.
//
//   {"shape": "roundedBox", "size": [1.2, 0.4], "radius": 0.08, "fill": "wood",
//    "outline": "#151a22", "outlineWidth": 0.03, "gradient": "#8a5a30", "shading": 0.25,
//    "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
//
// Sizes are world units; colours are palette names, "#RRGGBB[AA]" or [r, g, b, a] floats.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ShapeKind { Polygon, Circle, Capsule, RoundedBox };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::RoundedBox;
  Vec2 size{1, 1};            // box and capsule extents; a circle's diameter is size.x
  float radius = 0;           // a rounded box's corners; a circle's radius when size is not given
  std::vector<Vec2> points;   // polygon corners around the pivot, either winding
  Color fill{1, 1, 1, 1};
  std::optional<Color> outline;  // none: derived from the fill
  float outlineWidth = 0.03f;
  std::optional<Color> gradient;  // colour at the bottom; the fill is at the top
  float shading = 0.25f;          // 0 flat, 1 strong light from above and darker rims
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  // Shapes painted over this one in order, each moved by its own `offset` from this shape's
  // origin: an eye and a mouth on a head. The picture's box grows to hold them.
  std::vector<ShapeDesc> layers;
  Vec2 offset{0, 0};

  // Reads the JSON form above; problems are appended to `error` and give nullopt.
  static std::optional<ShapeDesc> FromJson(const nlohmann::json& j, std::string& error);
};

// A colour from a palette name, "#RRGGBB", "#RRGGBBAA" or an [r, g, b(, a)] array.
std::optional<Color> ParseColor(const nlohmann::json& j);

// Rasterises the shape into a texture with a transparent margin so edges filter smoothly. The
// sprite keeps its description, so it can be drawn again at another size.
std::shared_ptr<Sprite> RasterizeShape(const ShapeDesc& desc, std::string name = {});

// A sprite drawn from a shape, drawn again so that its texture is `pixels` high: to be shown
// pixel for pixel where it is shown at that height. The last few sizes asked for are kept with
// the sprite. None for a sprite without a shape, one already that high, or one taller than an
// icon (512 pixels), where scaling shows no harm.
std::shared_ptr<const Sprite> RedrawnAtHeight(const Sprite& sprite, int pixels);

// Signed distance from p to the shape's edge in world units, negative inside.
float ShapeDistance(const ShapeDesc& desc, Vec2 p);

}  // namespace engine
