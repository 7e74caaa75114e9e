// A vehicle the selection joystick drives; the camera follows it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class IDrivable {
 public:
  virtual ~IDrivable() = default;
  virtual void Move(engine::Vec2 direction) = 0;
  virtual engine::Transform* GetTransform() = 0;
  virtual bool PauseFollow() = 0;
};

}  // namespace game
