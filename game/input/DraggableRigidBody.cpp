#include "game/input/DraggableRigidBody.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(DraggableRigidBody)

void DraggableRigidBody::DeclareFields(engine::Fields<DraggableRigidBody>& f) {
  f.Add("force", &DraggableRigidBody::force).Add("pickerPf", &DraggableRigidBody::pickerPf);
}

void DraggableRigidBody::Awake() {}
void DraggableRigidBody::Start() {}
void DraggableRigidBody::FixedUpdate() {}
void DraggableRigidBody::OnDestroy() {}
void DraggableRigidBody::IM_OnPrimaryControlDown(engine::Vec2) {}
void DraggableRigidBody::IM_OnPrimaryControlDrag(engine::Vec2) {}
void DraggableRigidBody::IM_OnPrimaryControlRelease(engine::Vec2) {}

}  // namespace game
