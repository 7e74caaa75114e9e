/*
 * Springs once when a collider on a masked layer enters the trigger, then closes two jaws over the
 * following frames. OnTriggerEnter2D pins the visitor's body with the hinge, swaps the open trap's
 * colliders for those of the jaws and sets isTrapStarted; Update then turns the jaws until
 * totalRotation reaches maxAngle. Update also watches the pinned body and calls LetGo once it is
 * gone or inactive. That frees the hinge but leaves the trap sprung.
 */
#include "game/level/Trap.h"

#include <cstdio>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Logger.h"

namespace game {

REGISTER_COMPONENT(Trap)

void Trap::DeclareFields(engine::Fields<Trap>& f) {
  f.Inherit<DestructibleObject>();
  f.Add("trapSpeed", &Trap::trapSpeed)
      .Add("maxAngle", &Trap::maxAngle)
      .Add("joint", &Trap::joint)
      .Add("trigCollider", &Trap::trigCollider)
      .Add("mainCollider", &Trap::mainCollider)
      .Add("demageMask", &Trap::demageMask)
      .Add("leftPart", &Trap::leftPart)
      .Add("rightPart", &Trap::rightPart)
      .Add("leftPartCollider", &Trap::leftPartCollider)
      .Add("rightPartCollider", &Trap::rightPartCollider);
}

namespace {
void SetColliderEnabled(const engine::Handle<engine::BoxCollider2D>& c, bool on) {
  if (engine::BoxCollider2D* box = c.Get()) box->SetEnabled(on);
}

void TurnJaw(const engine::Handle<engine::GameObject>& jaw, float degrees) {
  engine::GameObject* o = jaw.Get();
  if (!o) return;
  // Local angles make the jaws close relative to their parent, however the trap is tilted.
  engine::Vec3 e = o->transform().localEulerAngles();
  o->transform().SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

std::string Format(engine::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}
}  // namespace

void Trap::Awake() {
  DestructibleObject::Awake();
  // The pin waits, switched off, until something steps in.
  if (engine::HingeJoint2D* j = joint.Get()) j->SetEnabled(false);
}

void Trap::Start() {
  SetColliderEnabled(leftPartCollider, false);
  SetColliderEnabled(rightPartCollider, false);
}

void Trap::OnTriggerEnter2D(engine::Collider2D& other) {
  // Once sprung, the trap ignores later entries, so a second body cannot replace the pinned one.
  if (isTrapStarted || !demageMask.Contains(other.gameObject().layer())) return;
  if (engine::Rigidbody2D* rb = other.attachedRigidbody()) {
    // This point goes only to the log; the hinge holds the body at its own origin, the {0, 0}
    // anchor below.
    engine::Vec2 nearest = other.ClosestPoint(engine::Vec2(transform().position()));
    Logger::Inf("trigg rb " + other.gameObject().name() + " p " + Format({nearest.x, nearest.y, 0}));
    if (engine::HingeJoint2D* j = joint.Get()) {
      j->SetConnectedBody(rb);
      j->SetConnectedAnchor({0, 0});
      j->SetEnabled(true);
      victim_ = rb;
      pinned_ = true;
    }
  }
  // Reached even when the visitor has no body or there is no hinge: the trap then closes without
  // holding anything.
  SetColliderEnabled(trigCollider, false);
  SetColliderEnabled(mainCollider, false);
  SetColliderEnabled(leftPartCollider, true);
  SetColliderEnabled(rightPartCollider, true);
  isTrapStarted = true;
}

void Trap::LetGo() {
  pinned_ = false;
  victim_ = nullptr;
  if (engine::HingeJoint2D* j = joint.Get()) {
    j->SetEnabled(false);
    j->SetConnectedBody(nullptr);
  }
}

void Trap::Update() {
  DestructibleObject::Update();
  // A pinned part that broke off or was removed takes the pin with it.
  if (pinned_) {
    // A destroyed body leaves victim_ empty, just as if nothing had been pinned; pinned_ tells the
    // two cases apart.
    engine::Rigidbody2D* v = victim_.Get();
    if (!v || !v->isActiveAndEnabled()) LetGo();
  }
  bool triggerOff = !trigCollider || !trigCollider->enabled();
  if (!isTrapStarted || !triggerOff || totalRotation >= maxAngle) return;
  // The last step is not cut to fit. At 30 degrees per second and 0.02 s a frame each step is 0.6,
  // so the jaws stop after 117 steps at 70.2.
  float step = trapSpeed * time().deltaTime;
  totalRotation += step;
  TurnJaw(leftPart, -step);
  TurnJaw(rightPart, step);
}

}  // namespace game
