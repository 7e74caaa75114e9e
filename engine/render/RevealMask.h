// The "_Progress" rule of blood splats: at 0 nothing shows, at 1 (or more) the whole sprite,
// in between the sprite uncovered from its pivot outward along a ragged front. The masked
// pictures are cached per sprite in a few steps, so growing splats cost no per-frame work. Only
// the sprite's own rect is read, so a sprite on a sheet is masked alone.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine {

class RevealMask {
 public:
  static constexpr int kSteps = 24;
  // The sprite to draw for `progress`: the sprite itself when whole, else one of the same size
  // and pivot on a texture of its own; nullptr when nothing shows.
  static std::shared_ptr<const Sprite> Apply(const std::shared_ptr<Sprite>& sprite, float progress);
  static void ClearCache();
};

}  // namespace engine
