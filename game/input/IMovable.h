// Something the selection joystick moves directly (blades, buzzsaws); the camera follows it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual void Move(engine::Vec2 direction) = 0;
  virtual engine::Transform* GetTransform() = 0;
  virtual bool PauseFollow() = 0;
};

}  // namespace game
