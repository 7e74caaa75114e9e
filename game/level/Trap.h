// A bear trap: open, it lies flat; the first thing of `demageMask` to step in springs it
// once, its jaws snap up and, if the thing has a body, a pin holds it to the trap. It breaks
// and is consumed like any destructible.
#pragma once

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/level/DestructibleObject.h"

namespace game {

class Trap : public DestructibleObject {
 public:
  float trapSpeed = 30;  // degrees per second each jaw closes
  float maxAngle = 70;
  // Pins the victim; off in the template.
  engine::Handle<engine::HingeJoint2D> joint;
  engine::Handle<engine::BoxCollider2D> trigCollider;
  engine::Handle<engine::BoxCollider2D> mainCollider;
  engine::LayerMask demageMask;
  engine::Handle<engine::GameObject> leftPart, rightPart;
  engine::Handle<engine::BoxCollider2D> leftPartCollider, rightPartCollider;
  bool isTrapStarted = false;
  float totalRotation = 0;

  static void DeclareFields(engine::Fields<Trap>& f);

  // The body pinned, while it exists; none once it is gone or if nothing with a body sprang it.
  engine::Rigidbody2D* GetVictim() const { return victim_.Get(); }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LetGo();
  engine::Handle<engine::Rigidbody2D> victim_;
  bool pinned_ = false;
};

}  // namespace game
