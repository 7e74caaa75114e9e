// Keeps a body part at an angle: every frame it turns the body part of the way toward its
// target (a kinematic turn of the rotation, not a torque). Off, it does nothing and keeps its
// targets.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class Balance : public engine::Component {
 public:
  // Rest angle (world degrees, counter-clockwise) and rate (fraction of the turn per second).
  float targetRotation = 0;
  float force = 10;
  // What is in use now: the rest values, or a step's or punch's.
  float currentTargetRotation = 0;
  float currentForce = 0;
  engine::Handle<engine::Rigidbody2D> rb;

  static void DeclareFields(engine::Fields<Balance>& f) {
    f.Add("targetRotation", &Balance::targetRotation).Add("force", &Balance::force);
  }

  void Reset() {
    currentTargetRotation = targetRotation;
    currentForce = force;
  }
  void SetBalanceParams(float angle, float rate) {
    currentTargetRotation = angle;
    currentForce = rate;
  }
  // The shortest signed turn from `from` to `to`, in (-180, 180].
  static float ShortestTurn(float from, float to);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
