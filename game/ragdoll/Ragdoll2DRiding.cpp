// Riding a vehicle: boarding, the riding anchors gliding to the vehicle's grips and foot points,
// dismounting, and turning with the vehicle.
//
// The hands' and feet's riding joints are hinges of their own, switched off in the template;
// boarding switches them on to the vehicle's body. A riding joint that broke or is gone with
// its part is left alone everywhere.
#include "engine/physics/Physics2D.h"
#include "game/core/Logger.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/SelectionCapabilities.h"

namespace game {

namespace {

template <class Part>
engine::HingeJoint2D* RidingJoint(const engine::Handle<Part>& part) {
  engine::HingeJoint2D* j = part ? part->GetExternalConnectingJoint() : nullptr;
  return j && !j->broken() ? j : nullptr;
}

// Switches the joint on to `body` unless it is on already; true when it did.
bool Join(engine::HingeJoint2D* joint, engine::Rigidbody2D* body) {
  if (!joint || joint->enabled()) return false;
  joint->SetEnabled(true);
  joint->SetConnectedBody(body);
  return true;
}

void Release(engine::HingeJoint2D* joint) {
  if (!joint || !joint->enabled()) return;
  joint->SetEnabled(false);
  joint->SetConnectedBody(nullptr);
}

// Moves the joint's anchor on the vehicle `share` of the way to the point, until within 0.01.
void Glide(engine::HingeJoint2D* joint, engine::Transform* point, float share) {
  if (!joint || !point) return;
  engine::Vec2 a = joint->connectedAnchor();
  engine::Vec3 p = point->localPosition();
  if (engine::Vec3::Distance(engine::Vec3(a.x, a.y, 0), p) <= 0.01f) return;
  joint->SetConnectedAnchor(a + (engine::Vec2(p.x, p.y) - a) * engine::Clamp01(share));
}

}  // namespace

void Ragdoll2D::Dock(IDockable* docable) {
  // One vehicle at a time: a second would be left believing it had a rider.
  if (!docable || isDead || currentDockable || BothLegsDisconnected()) return;
  currentDockable = docable;
  docable->Dock(this);
  engine::Rigidbody2D* body = docable->GetRb();

  auto joinFoot = [&](const engine::Handle<Foot>& foot, engine::Transform* point) {
    if (!point || !Join(RidingJoint(foot), body)) return;
    engine::Transform& t = foot->transform();
    if (t.eulerAngles().z != 0) t.SetEulerAngles({0, 0, 0});
  };
  joinFoot(leftFoot, docable->GetLeftFoot());
  joinFoot(rightFoot, docable->GetRightFoot());

  engine::Physics2D& physics = engine::Physics2D::Of(scene());
  engine::Collider2D* vehicleCollider = docable->GetCollider();
  auto joinHand = [&](const engine::Handle<Palm>& palm, const engine::Handle<Forearm>& forearm,
                      engine::Transform* point) {
    if (!point || !Join(RidingJoint(palm), body) || !vehicleCollider) return;
    if (engine::Collider2D* c = palm->GetCollider()) physics.IgnoreCollision(*vehicleCollider, *c);
    if (engine::Collider2D* c = forearm ? forearm->GetCollider() : nullptr) physics.IgnoreCollision(*vehicleCollider, *c);
  };
  joinHand(leftPalm, leftForearm, docable->GetLeftArm());
  joinHand(rightPalm, rightForearm, docable->GetRightArm());

  if (docable->CanSit()) {
    if (leftLeg) leftLeg->SetBalance(false);
    if (rightLeg) rightLeg->SetBalance(false);
  }
  if (auto* flippable = dynamic_cast<IFlippable*>(docable)) flippable->OnFlip.Add([this] { Dockeble_OnFlip(); }, this);
  if (auto* spawnable = dynamic_cast<ISpawnable*>(docable)) {
    if (SpawnManager* spawn = SpawnManager::Instance()) spawn->SetDockableAsSelected(spawnable);
  }
}

void Ragdoll2D::UpdateRidingAnchors() {
  IDockable* vehicle = currentDockable.Get();
  if (!vehicle) return;
  float dt = time().deltaTime;
  Glide(RidingJoint(leftPalm), vehicle->GetLeftArm(), dt * kHandAnchorRate);
  Glide(RidingJoint(rightPalm), vehicle->GetRightArm(), dt * kHandAnchorRate);
  Glide(RidingJoint(leftFoot), vehicle->GetLeftFoot(), dt * kFootAnchorRate);
  Glide(RidingJoint(rightFoot), vehicle->GetRightFoot(), dt * kFootAnchorRate);
}

void Ragdoll2D::Undock() {
  if (!currentDockable) return;
  Logger::Inf("undock");
  Release(RidingJoint(leftFoot));
  Release(RidingJoint(rightFoot));
  Release(RidingJoint(leftPalm));
  Release(RidingJoint(rightPalm));
  // The hands and forearms keep ignoring the vehicle they held.
  LeaveDockable();
  if (isBalanced) isBalanced = false;
}

void Ragdoll2D::LeaveDockable() {
  IDockable* vehicle = currentDockable.Get();
  currentDockable = nullptr;
  if (!vehicle) return;
  if (auto* flippable = dynamic_cast<IFlippable*>(vehicle)) flippable->OnFlip.RemoveAll(this);
  vehicle->Undock();
}

void Ragdoll2D::Dockeble_OnFlip() { TurnAround(); }

}  // namespace game
