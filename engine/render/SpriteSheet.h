// Sprites that share one texture, so that pictures of different things drawn one after another
// (the parts of dolls of several kinds) reach the device as one call. A record of content:
//   {"record": "SpriteSheet", "id": "sheets/dolls", "sprites": ["sprites/dolls/"]}
// An entry ending in "/" takes every sprite below it, any other entry the sprite of that id.
// The library makes a sheet's sprites all at once, the first time one of them is asked for, so a
// sheet never grows (or is sent to the device again) while the game runs.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteSheet {
  std::vector<std::string> sprites;
  int maxSide = 2048;  // pixels; more sheets are made when one is full

  bool Covers(std::string_view id) const;

  // Pixels around every picture on a sheet, copies of the picture's own edge: filtering at the
  // picture's border reads what it would at the border of a texture of its own, never a neighbour.
  static constexpr int kGutter = 2;

  // Lays the sprites' pictures on as few images of at most `maxSide` × `maxSide` as they fit,
  // in shelves, tallest first; each sprite placed then shows its rect of its sheet. Sprites
  // without a picture, or too large for a sheet, keep their own. Gives the sheets made.
  static std::vector<std::shared_ptr<const Image>> Pack(std::span<const std::shared_ptr<Sprite>> sprites,
                                                        int maxSide);

  static void DeclareFields(Fields<SpriteSheet>& f);
};

}  // namespace engine
