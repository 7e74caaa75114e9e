/*
 * Chooses the scene's camera and converts between screen pixels and world units. The conversions
 * rest on pixelSize and the scale derived from it, so they follow the renderer's current output
 * size.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main(const Scene& scene) { return MainOf(scene.FindObjectsOfType<Camera>()); }

Camera* Camera::MainOf(const std::vector<Camera*>& cameras) {
  Camera* first = nullptr;
  for (Camera* c : cameras) {
    if (!c->enabled()) continue;
    // A tagged camera wins wherever it stands in the list; the first enabled one is kept only as a
    // fallback. Disabled cameras never count, tagged or not.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

ScreenSize Camera::pixelSize() const {
  if (auto* rs = scene().GetSystem<RenderSystem>()) {
    if (IRenderer* r = rs->renderer()) {
      ScreenSize s = r->outputSize();
      // A renderer reporting an empty size is passed over in favour of the fallback size.
      if (s.width > 0 && s.height > 0) return s;
    }
  }
  return fallbackSize_;
}

float Camera::aspect() const {
  ScreenSize s = pixelSize();
  // A height of zero gives 1 rather than a division by zero.
  return s.height > 0 ? static_cast<float>(s.width) / s.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
  // The floor keeps the divisor above zero. At 720 pixels high and a size of 5, the scale is 720 /
  // 10 = 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelSize().height / (2 * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  ScreenSize s = pixelSize();
  float ppu = pixelsPerUnit();
  Vec3 c = transform().position();
  // The screen's centre maps to the camera's position. At 1280 × 720 and 72 pixels per unit,
  // screen x 1000 lies (1000 - 640) / 72 = 5 units to its right. WorldToScreenPoint is the
  // inverse, so change both together.
  return {c.x + (screen.x - s.width * 0.5f) / ppu, c.y + (screen.y - s.height * 0.5f) / ppu, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  ScreenSize s = pixelSize();
  float ppu = pixelsPerUnit();
  Vec3 c = transform().position();
  return {(world.x - c.x) * ppu + s.width * 0.5f, (world.y - c.y) * ppu + s.height * 0.5f, world.z - c.z};
}

Vec2 Camera::WorldToScreen2D(Vec2 world) const {
  Vec3 p = WorldToScreenPoint(world);
  return {p.x, p.y};
}

Bounds Camera::viewBounds() const {
  // orthographicSize is half the height: 5 gives a box 10 high and, at 1280 × 720, about 17.8
  // wide. It is flat, at z 0 whatever the camera's depth.
  float h = 2 * orthographicSize;
  Vec3 c = transform().position();
  return Bounds({c.x, c.y, 0}, {h * aspect(), h, 0});
}

}  // namespace engine
