// Anything that can be hurt. Points and normals are world positions with z 0; damage is in
// health points; `sender` is the object that dealt the hit.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class ITakeDemage {
 public:
  virtual ~ITakeDemage() = default;
  virtual void TakeDemage(float demage) = 0;
  virtual void TakeImpactDemage(engine::Vec3 point, engine::Vec3 normal, float demage) = 0;
  virtual void TakeImpactDemage(engine::Vec3 point, engine::Vec3 normal, float demage, engine::GameObject* sender) = 0;
  virtual void TakeContinuousDemage(engine::Vec3 point, engine::Vec3 normal, float demage) = 0;
};

}  // namespace game
