/*
 * Draws a point light as one additive quad centred on its object, textured with a white glow whose
 * alpha falls toward the rim. The glow images are built on first use and shared by lights of
 * similar inner radius.
 */
#include "engine/render/Light2D.h"

#include <cmath>
#include <map>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// A radial falloff, solid to `inner` (fraction of the radius) then smooth to the rim.
std::shared_ptr<const Image> Falloff(float inner) {
  static std::map<int, std::shared_ptr<const Image>> cache;
  // Rounded to steps of 0.05, so at most 20 images are ever kept: 0.5 gives key 10. The cap at
  // 0.95 keeps 1 - in above zero for the division below.
  int key = static_cast<int>(std::lround(std::clamp(inner, 0.0f, 0.95f) * 20));
  auto& slot = cache[key];
  if (slot) return slot;
  const int n = 128;
  auto img = std::make_shared<Image>(n, n);
  float in = key / 20.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float t = Clamp01((d - in) / (1 - in));
      float a = (1 - t) * (1 - t);  // quadratic falloff looks like light spreading
      img->Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
  }
  img->MarkChanged();
  slot = img;
  return slot;
}
}  // namespace

// Intensity 1 gives about 0.30 and 4 about 0.75; it nears 1 without passing it.
float Light2D::brightness() const { return intensity <= 0 ? 0 : 1 - std::exp(-intensity * 0.35f); }

void Light2D::Draw(const RenderContext& ctx) const {
  float b = brightness();
  if (b <= 0 || pointLightOuterRadius <= 0) return;
  Vec3 p = transform().position();
  float r = pointLightOuterRadius;
  const Vec2 c[4] = {ctx.ToScreen({p.x - r, p.y - r, 0}), ctx.ToScreen({p.x + r, p.y - r, 0}),
                     ctx.ToScreen({p.x + r, p.y + r, 0}), ctx.ToScreen({p.x - r, p.y + r, 0})};
  float inner = r > 0 ? pointLightInnerRadius / r : 0;
  // Brightness takes the place of the colour's own alpha.
  ctx.out.DrawQuad(Falloff(inner), c, {color.r, color.g, color.b, b}, BlendMode::Additive);
}

}  // namespace engine
