// Draws a sprite at its object's pose, tinted, optionally mirrored.
#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;

  // Sets the sprite by library id; false (logged) when it does not exist.
  bool SetSprite(const std::string& id);

  Bounds bounds() const override;
  void Draw(const RenderContext& ctx) override;

  static void DeclareFields(Fields<SpriteRenderer>& f);

 private:
  void LocalCorners(Vec3 out[4]) const;
};

}  // namespace engine
