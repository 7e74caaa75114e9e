// A character the selection controls drive: walk, jump, punch.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class IControllable {
 public:
  virtual ~IControllable() = default;
  // (±1, 0) walks that way, turning round first; (0, 0) stops.
  virtual void Walk(engine::Vec2 direction) = 0;
  virtual void Jump() = 0;
  virtual void Fist() = 0;
  // What the camera follows.
  virtual engine::Transform* GetTransform() = 0;
  virtual bool IsDead() const = 0;
};

}  // namespace game
