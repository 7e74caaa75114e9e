#include "game/input/DraggableRigidBody.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Logger.h"
#include "game/input/CameraManager.h"
#include "game/input/InputManager.h"

namespace game {

REGISTER_COMPONENT(DraggableRigidBody)

void DraggableRigidBody::DeclareFields(engine::Fields<DraggableRigidBody>& f) {
  f.Add("force", &DraggableRigidBody::force).Add("pickerPf", &DraggableRigidBody::pickerPf);
}

namespace {

engine::Vec3 WorldPoint(engine::Vec2 screen) {
  CameraManager* cameras = CameraManager::Instance();
  return cameras ? cameras->GetMouseWorldPosition(engine::Vec3(screen.x, screen.y, 0)) : engine::Vec3(screen);
}

// The picker of the pressed body's own drag component (a doll's part holds its doll's).
RigidBodyPicker* OwnPicker(engine::Rigidbody2D& body) {
  for (DraggableRigidBody* d : body.gameObject().GetComponents<DraggableRigidBody>()) {
    if (d->enabled() && d->GetPicker()) return d->GetPicker();
  }
  return nullptr;
}

// Which picker took a body that holds none of its own (a crate, a weapon): the first to see it.
struct Claim {
  engine::Handle<engine::Rigidbody2D> body;
  engine::Handle<RigidBodyPicker> picker;
};
Claim lastClaim;

}  // namespace

bool DraggableRigidBody::ClaimPull(engine::Rigidbody2D& body) {
  RigidBodyPicker* mine = picker.Get();
  if (RigidBodyPicker* own = OwnPicker(body)) return own == mine;
  RigidBodyPicker* other = lastClaim.picker.Get();
  if (other && other != mine && lastClaim.body.Get() == &body && other->GetPin() &&
      other->GetPin()->connectedBody() == &body) {
    return false;
  }
  lastClaim = {&body, mine};
  return true;
}

void DraggableRigidBody::Awake() {
  if (!pickerPf) return;
  engine::GameObject* made = pickerPf.Instantiate(&transform());
  if (!made) return;
  picker = made->GetComponent<RigidBodyPicker>();
  if (!picker) Logger::Wrn(pickerPf.id + " has no RigidBodyPicker");
}

void DraggableRigidBody::Start() {
  InputManager* input = InputManager::Instance();
  if (!input || subscribed_) return;
  subscribed_ = true;
  input->OnPrimaryControlDown.Add([this](engine::Vec2 p) { IM_OnPrimaryControlDown(p); }, this);
  input->OnPrimaryControlDrag.Add([this](engine::Vec2 p) { IM_OnPrimaryControlDrag(p); }, this);
  input->OnPrimaryControlRelease.Add([this](engine::Vec2 p) { IM_OnPrimaryControlRelease(p); }, this);
}

void DraggableRigidBody::OnDestroy() {
  if (!subscribed_ || !InputManager::IsInstanceAvailable()) return;
  subscribed_ = false;
  InputManager* input = InputManager::Instance();
  input->OnPrimaryControlDown.RemoveAll(this);
  input->OnPrimaryControlDrag.RemoveAll(this);
  input->OnPrimaryControlRelease.RemoveAll(this);
}

void DraggableRigidBody::IM_OnPrimaryControlDown(engine::Vec2 p) {
  RigidBodyPicker* pk = picker.Get();
  if (!pk) {
    Logger::Wrn("picker is null");
    return;
  }
  if (!enabled()) return;
  engine::Vec3 w = WorldPoint(p);
  // A point query: what lies under the pointer, on every layer that ray casts see.
  engine::RaycastHit2D hit = engine::Physics2D::Of(scene()).Raycast(engine::Vec2(w), engine::Vec2{});
  if (!hit || !hit.rigidbody) return;
  // Every holder of a picker hears the press, but one picker pulls, or a drag would pull
  // harder with every doll in the level.
  if (ClaimPull(*hit.rigidbody)) {
    pickedRb = hit.rigidbody;
    mousePositionOffset = engine::Vec3(hit.point.x - w.x, hit.point.y - w.y, 0 - w.z);
    input = w + mousePositionOffset;
    // The picker goes to the picked point first, so the pin joins the two bodies right there.
    pk->transform().SetPosition(input);
    if (engine::HingeJoint2D* pin = pk->GetPin()) pin->SetConnectedBody(pickedRb.Get());
  }
  OnPickedUp.Raise();
}

void DraggableRigidBody::IM_OnPrimaryControlDrag(engine::Vec2 p) {
  if (!pickedRb) return;
  input = WorldPoint(p) + mousePositionOffset;
}

void DraggableRigidBody::IM_OnPrimaryControlRelease(engine::Vec2) {
  RigidBodyPicker* pk = picker.Get();
  if (!pk) return;
  pickedRb = nullptr;
  mousePositionOffset = {};
  if (engine::HingeJoint2D* pin = pk->GetPin()) pin->SetConnectedBody(nullptr);
  OnDropped.Raise();
}

void DraggableRigidBody::FixedUpdate() {
  RigidBodyPicker* pk = picker.Get();
  if (!pk || !pickedRb) return;
  engine::Rigidbody2D* rb = pk->GetRb();
  if (!rb) return;
  engine::Vec2 c = rb->position();
  // At most the whole way per step, so a strong pull never overshoots the pointer.
  float k = engine::Clamp01(time().deltaTime * force);
  rb->MovePosition(c - (c - engine::Vec2(input)) * k);
}

}  // namespace game
