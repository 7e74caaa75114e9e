// The game's camera: control by pointer, the level's confining box, follow targets, shake.
#pragma once

#include "game/core/AbstractSingleton.h"
#include "game/level/BoxBounds.h"

namespace game {

class Confiner;

class CameraManager : public AbstractSingleton<CameraManager> {
 public:
  // Marks the manager initialised; writes no line.
  void Init() override { initialized = true; }
  void ResetCamera();
  void EnableCameraControls();
  void DisableCameraControls();
  void SetConfiner(Confiner* c);

  bool initialized = false;
  bool cameraControlsEnabled = false;
  bool panCamera = false;
  bool zoomCamera = false;
  BoxBounds confinerBox;
};

}  // namespace game
