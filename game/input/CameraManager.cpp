#include "game/input/CameraManager.h"

#include "engine/content/ComponentRegistry.h"
#include "game/level/Confiner.h"

namespace game {

REGISTER_COMPONENT(CameraManager)

void CameraManager::ResetCamera() {}

void CameraManager::EnableCameraControls() {
  cameraControlsEnabled = true;
  panCamera = true;
  zoomCamera = true;
}

void CameraManager::DisableCameraControls() {
  cameraControlsEnabled = false;
  panCamera = false;
  zoomCamera = false;
}

void CameraManager::SetConfiner(Confiner* c) {
  if (c) confinerBox = c->GetBoxBounds();
}

}  // namespace game
