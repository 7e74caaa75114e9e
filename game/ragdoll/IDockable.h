// A vehicle a ragdoll can ride. The grip and foot points are children of the vehicle's body
// object, so their local positions are positions in that body's frame; none means nothing is
// joined on that side.
#pragma once

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class Ragdoll2D;

class IDockable {
 public:
  virtual ~IDockable() = default;
  virtual void Dock(Ragdoll2D* ragdoll) = 0;
  virtual void Undock() = 0;
  virtual engine::Collider2D* GetCollider() = 0;
  virtual engine::Rigidbody2D* GetRb() = 0;
  virtual engine::Transform* GetLeftArm() = 0;
  virtual engine::Transform* GetRightArm() = 0;
  virtual engine::Transform* GetLeftFoot() = 0;
  virtual engine::Transform* GetRightFoot() = 0;
  // True: the rider sits and its thighs stop balancing.
  virtual bool CanSit() = 0;
};

}  // namespace game
