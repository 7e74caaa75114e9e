// A picture to draw in the world: a rectangle of a texture, a pivot and a scale.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct ShapeDesc;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // y from the image's top row
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Image> texture;
  PixelRect rect;             // the part of the texture this sprite shows
  Vec2 pivot{0.5f, 0.5f};     // 0..1 across the rect, from its bottom left
  float pixelsPerUnit = 100;  // texture pixels per world unit

  // The whole image as a sprite.
  static std::shared_ptr<Sprite> FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit = 100,
                                           Vec2 pivot = {0.5f, 0.5f}, std::string name = {});

  // Size in world units and the local box around the pivot.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  Vec2 localMin() const { return {-pivot.x * size().x, -pivot.y * size().y}; }
  Vec2 localMax() const { return {(1 - pivot.x) * size().x, (1 - pivot.y) * size().y}; }
  // The box of what is drawn, without the transparent margin of a rasterised shape: what
  // bounds measure.
  Vec2 boundsMin() const { return hasContentBox ? contentMin : localMin(); }
  Vec2 boundsMax() const { return hasContentBox ? contentMax : localMax(); }
  Vec2 contentMin{}, contentMax{};
  bool hasContentBox = false;
  // The description a drawn shape was made from (none for an image), and the same shape drawn
  // again at other sizes, newest first (see RedrawnAtHeight).
  std::shared_ptr<const ShapeDesc> shape;
  mutable std::vector<std::shared_ptr<const Sprite>> redrawn;
  // Texture coordinates of the rect, v = 0 at the top.
  Vec2 uvMin() const;
  Vec2 uvMax() const;
};

}  // namespace engine
