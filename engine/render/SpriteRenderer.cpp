/*
 * Places a sprite's box in the world through its object's matrix, for bounds and for drawing. Both
 * mirror the box about the pivot in local space before transforming it. Bounds use the content
 * box, while drawing uses the full rect, so transparent margins are drawn but not measured.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RevealMask.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

bool SpriteRenderer::SetSprite(const std::string& id) {
  sprite = SpriteLibrary::Global().Get(id);
  return sprite != nullptr;
}

void SpriteRenderer::LocalCorners(Vec3 out[4]) const {
  Vec2 a = sprite->localMin(), b = sprite->localMax();
  // Mirroring about the pivot.
  if (flipX) a.x = -std::exchange(b.x, -a.x);
  // The exchange stores the new top and returns the old one: from -1 and 3, b.y becomes 1 and a.y
  // becomes -3. The low edge therefore stays below the high edge.
  if (flipY) a.y = -std::exchange(b.y, -a.y);
  out[0] = {a.x, a.y, 0};
  out[1] = {b.x, a.y, 0};
  out[2] = {b.x, b.y, 0};
  out[3] = {a.x, b.y, 0};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Renderer::bounds();
  Vec2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
  if (flipX) lo.x = -std::exchange(hi.x, -lo.x);
  if (flipY) lo.y = -std::exchange(hi.y, -lo.y);
  Vec3 c[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  Mat4 m = transform().localToWorldMatrix();
  // Starts from a real corner, since an empty box at the origin would stretch the result to
  // include it. All four corners are needed because rotation can make any of them the extreme.
  Bounds box(m.MultiplyPoint(c[0]), {0, 0, 0});
  for (int i = 1; i < 4; ++i) box.Encapsulate(m.MultiplyPoint(c[i]));
  return box;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
  if (!sprite || !sprite->texture) return;
  const Material& mat = activeMaterial();
  const Sprite* drawn = sprite.get();
  std::shared_ptr<const Sprite> masked;
  BlendMode blend = BlendMode::Alpha;
  if (mat.rule() == MaterialRule::Additive) blend = BlendMode::Additive;
  if (mat.rule() == MaterialRule::Reveal) {
    // `masked` owns the result while `drawn` points into it, so it must live until the quad is
    // drawn.
    masked = RevealMask::Apply(sprite, mat.GetFloat("_Progress", 0));
    if (!masked) return;
    drawn = masked.get();
  }
  Vec3 c[4];
  LocalCorners(c);
  Mat4 m = transform().localToWorldMatrix();
  Vec2 s[4];
  for (int i = 0; i < 4; ++i) s[i] = ctx.ToScreen(m.MultiplyPoint(c[i]));
  Vec2 uv0 = drawn->uvMin(), uv1 = drawn->uvMax();
  // Corners were mirrored in place, so the texture keeps its own orientation per corner.
  if (flipX) std::swap(uv0.x, uv1.x);
  // The mirrored box still runs from low to high, so swapping the coordinates is what turns the
  // picture over.
  if (flipY) std::swap(uv0.y, uv1.y);
  ctx.out.DrawQuad(drawn->texture, s, color, blend, uv0, uv1);
}

}  // namespace engine
