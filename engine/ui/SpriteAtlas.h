// A named set of sprites, looked up by name: a record of its own file,
//   {"record": "SpriteAtlas", "sprites": ["ui/icons/coin", "ui/icons/lock"]}
// A sprite's name is its library id; the last part of the id ("coin") finds it too, so a
// sprite from another folder can be swapped for the atlas' sprite of the same name.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"

namespace engine {
struct Sprite;
}

namespace engine::ui {

struct SpriteAtlas {
  std::vector<std::shared_ptr<Sprite>> sprites;
  static void DeclareFields(Fields<SpriteAtlas>& f);

  // The sprite of that name (or of the last part of it), or none.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  size_t spriteCount() const { return sprites.size(); }
};

}  // namespace engine::ui
