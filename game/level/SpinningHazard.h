// The base of the blades and the buzzsaw: a placeable that spins, runs the other way when
// flipped, is steered by the selection joystick inside the level's play area, and may be
// dragged by finger.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/input/IMovable.h"
#include "game/ragdoll/SpawnableObject.h"
#include "game/ui/SelectionCapabilities.h"

namespace game {

class BloodSplat;
class Draggable;

class SpinningHazard : public SpawnableObject, public IFlippable, public IMovable {
 public:
  float moveSpeed = 10;  // world units per second
  // Its radius keeps the hazard inside the play area.
  engine::Handle<engine::CircleCollider2D> cColl;
  int speed = 300;  // degrees per second; negative spins the other way
  engine::Vec2 moveDirection;
  engine::Handle<Draggable> draggable;
  bool isPicked = false;

  static void DeclareFields(engine::Fields<SpinningHazard>& f);

  void Flip() override { speed = -speed; }
  void Move(engine::Vec2 direction) override { moveDirection = direction; }
  engine::Transform* GetTransform() override { return &transform(); }
  bool PauseFollow() override { return isPicked; }

  // `value` kept within [min + r, max - r]; the lower bound is tested first. An area
  // narrower than 2r keeps it at the middle, and a bound that is not finite is not applied.
  static float ClampAxis(float value, float min, float max, float r);

  // The contact of the collision that pushed hardest (the first of equal ones); none when no
  // contact pushed or the best lies at the world origin.
  static std::optional<engine::ContactPoint2D> MaxContact(const engine::Collision2D& collision);
  // The splat nearest to `p` by squared distance, the earliest of equally near ones.
  static BloodSplat* NearestSplat(const std::vector<engine::Handle<BloodSplat>>& splats, engine::Vec3 p);

 protected:
  void OnDestroy() override;

  // Looks for a Draggable on the own object and follows its grab and release.
  void SubscribeDraggable();
  // Turns by frame time × speed about z; the turn, in degrees.
  float Spin();
  // Moves along the joystick direction, then clamps into the play area.
  void MoveInPlayArea();
};

}  // namespace game
