/*
 * Builds a sprite over a whole image and turns its pixel rect into texture coordinates; a missing
 * or empty texture yields the full 0 to 1 range.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit, Vec2 pivot,
                                          std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // Sized before the move below empties `image`; a null image gives a 0 by 0 rect.
  s->rect = {0, 0, image ? image->width() : 0, image ? image->height() : 0};
  s->texture = std::move(image);
  s->pivot = pivot;
  // size() divides by this, so zero or less becomes 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

Vec2 Sprite::uvMin() const {
  if (!texture || texture->empty()) return {0, 0};
  return {static_cast<float>(rect.x) / texture->width(), static_cast<float>(rect.y) / texture->height()};
}

Vec2 Sprite::uvMax() const {
  if (!texture || texture->empty()) return {1, 1};
  return {static_cast<float>(rect.x + rect.width) / texture->width(),
          static_cast<float>(rect.y + rect.height) / texture->height()};
}

}  // namespace engine
