// The "_Progress" rule of blood splats: at 0 nothing shows, at 1 (or more) the whole sprite,
// in between the sprite uncovered from its pivot outward along a ragged front. The masked
// textures are cached per sprite in a few steps, so growing splats cost no per-frame work.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine {

class RevealMask {
 public:
  static constexpr int kSteps = 24;
  // The texture to draw for `progress`; nullptr when nothing shows.
  static std::shared_ptr<const Image> Apply(const std::shared_ptr<Sprite>& sprite, float progress);
  static void ClearCache();
};

}  // namespace engine
