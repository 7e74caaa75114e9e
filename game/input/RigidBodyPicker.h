// The small body a drag hangs from: a kinematic body pulled toward the pointer, with a hinge
// whose connected body is the picked body while a drag lasts.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class RigidBodyPicker : public engine::Component {
 public:
  // Not read by the game: the pull strength belongs to each DraggableRigidBody.
  float force = 10;
  engine::Handle<engine::Rigidbody2D> pickerRb;
  engine::Handle<engine::HingeJoint2D> pickerPin;

  engine::Rigidbody2D* GetRb() const { return pickerRb.Get(); }
  engine::HingeJoint2D* GetPin() const { return pickerPin.Get(); }

  static void DeclareFields(engine::Fields<RigidBodyPicker>& f);
};

}  // namespace game
