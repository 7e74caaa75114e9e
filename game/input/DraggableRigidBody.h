// Drags rigid bodies under physics: a primary press pins the picker to the body under the
// pointer, every physics step pulls the picker toward the pointer, and a release lets go.
//
// A ragdoll makes one picker and hands it to each of its parts with SetPicker; vehicles and
// wheels can make their own from `pickerPf`. Every enabled component with a picker handles the
// same press and reports the pick, but only one picker is pinned to the pressed body: the one
// its own drag component holds, or, for a body without one, the first to handle the press.
#pragma once

#include "engine/content/Fields.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/input/RigidBodyPicker.h"

namespace game {

class DraggableRigidBody : public engine::Component {
 public:
  engine::Event<> OnPickedUp;
  engine::Event<> OnDropped;

  // Pull rate of the picker per second; the step covers step × force of the way, at most all.
  float force = 10;
  // A RigidBodyPicker template; when set, the component makes its own picker as a child.
  engine::TemplateRef pickerPf;
  // Picked point minus the pointer's world point at the press.
  engine::Vec3 mousePositionOffset{};
  engine::Handle<engine::Rigidbody2D> pickedRb;
  // Where the picker is being pulled to, in the world.
  engine::Vec3 input{};
  engine::Handle<RigidBodyPicker> picker;

  void SetPicker(RigidBodyPicker* p) { picker = p; }
  RigidBodyPicker* GetPicker() const { return picker.Get(); }

  // Handlers of the input manager's primary pointer events (screen pixels, bottom-left origin).
  void IM_OnPrimaryControlDown(engine::Vec2 p);
  void IM_OnPrimaryControlDrag(engine::Vec2 p);
  void IM_OnPrimaryControlRelease(engine::Vec2 p);

  static void DeclareFields(engine::Fields<DraggableRigidBody>& f);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Whether this component's picker is the one to pull `body` on the press being handled,
  // taking it when the body holds no picker of its own and none has taken it yet.
  bool ClaimPull(engine::Rigidbody2D& body);

  bool subscribed_ = false;
};

}  // namespace game
