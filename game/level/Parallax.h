// A background layer that follows a fraction of the camera's movement, so it looks far away.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace game {

class Parallax : public engine::Component {
 public:
  float parallaxSpeedX = 0.1f;
  float parallaxSpeedY = 0;
  engine::Vec3 lastCameraPosition;
  engine::Vec3 startPosition;  // kept for designers; nothing reads it
  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::VirtualCamera> vCam;

  static void DeclareFields(engine::Fields<Parallax>& f) {
    f.Add("parallaxSpeedX", &Parallax::parallaxSpeedX).Add("parallaxSpeedY", &Parallax::parallaxSpeedY);
  }

 protected:
  void Start() override;
  // After the camera has moved for the frame.
  void LateUpdate() override;
};

}  // namespace game
