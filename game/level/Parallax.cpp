/*
 * Moves the layer each frame by a share of the virtual camera's step since the last one.
 */
#include "game/level/Parallax.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/input/CameraManager.h"

namespace game {

REGISTER_COMPONENT(Parallax)

void Parallax::Start() {
  startPosition = transform().position();
  if (CameraManager* cm = CameraManager::Instance()) {
    cam = cm->GetCam();
    vCam = cm->GetVCam();
  }
  if (engine::Camera* c = cam.Get()) lastCameraPosition = c->transform().position();
}

void Parallax::LateUpdate() {
  engine::VirtualCamera* v = vCam.Get();
  if (!v) return;
  engine::Vec3 now = v->transform().position();
  engine::Vec3 d = now - lastCameraPosition;
  // With a speed of 0.1, a camera step of 2 moves the layer 0.2. Its z stays put, so its depth
  // never changes.
  transform().Translate({d.x * parallaxSpeedX, d.y * parallaxSpeedY, 0}, /*inWorldSpace=*/true);
  lastCameraPosition = now;
}

}  // namespace game
