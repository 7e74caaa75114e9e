// Handing the gathered contacts to components, after the step.
#include <typeinfo>

#include <box2d/box2d.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

namespace {

using Kind = PhysicsEvent2D::Kind;

// Nothing is freed before the end of the frame, so the colliders stay in memory through the
// round; one destroyed by an earlier call answers !IsAlive().
struct Pending {
  Kind kind;
  bool trigger;
  Collider2D* a;
  Collider2D* b;
  Vec2 normal;  // from a towards b
  Vec2 relativeVelocity;
  std::vector<physics::GatheredPoint> points;
};

bool Awake(const Collider2D& c) {
  const auto& f = c.fixtures();
  return !f.empty() && f.front()->GetBody()->IsAwake();
}

// The record as `self` receives it: normals from the other collider towards self.
Collision2D SideOf(const Pending& p, bool forA) {
  Collision2D c;
  Collider2D* self = forA ? p.a : p.b;
  Collider2D* other = forA ? p.b : p.a;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->attachedRigidbody();
  c.otherRigidbody = self->attachedRigidbody();
  c.gameObject = &other->gameObject();
  c.relativeVelocity = forA ? p.relativeVelocity : -p.relativeVelocity;
  Vec2 normal = forA ? -p.normal : p.normal;
  c.contacts.reserve(p.points.size());
  for (const auto& g : p.points) {
    ContactPoint2D cp;
    cp.point = g.point;
    cp.normal = normal;
    cp.normalImpulse = g.normalImpulse;
    cp.tangentImpulse = g.tangentImpulse;
    cp.collider = c.collider;
    cp.otherCollider = c.otherCollider;
    c.contacts.push_back(std::move(cp));
  }
  return c;
}

// Whether anything on the object may want the calls: the physics components never do, and
// a pile of bare bodies should not pay for records nobody reads.
bool Listens(const GameObject* o) {
  if (!o || !o->IsAlive() || !o->activeInHierarchy()) return false;
  for (const auto& c : o->components()) {
    const std::type_info& t = typeid(*c);
    if (t != typeid(Rigidbody2D) && t != typeid(BoxCollider2D) && t != typeid(CircleCollider2D) &&
        t != typeid(PolygonCollider2D) && t != typeid(HingeJoint2D) && t != typeid(WheelJoint2D) &&
        t != typeid(SurfaceEffector2D)) {
      return true;
    }
  }
  return false;
}

// Whether a stay call would reach anything on the collider's object or its body's object.
bool WantsStay(const Collider2D& c) {
  auto wants = [](const GameObject* o) {
    if (!o || !o->MayWantStayCalls() || !o->IsAlive() || !o->activeInHierarchy()) return false;
    for (const auto& comp : o->components()) {
      if (comp->IsAlive() && comp->WantsStayCalls()) return true;
    }
    return false;
  };
  const Rigidbody2D* rb = c.attachedRigidbody();
  return wants(&c.gameObject()) || (rb && &rb->gameObject() != &c.gameObject() && wants(&rb->gameObject()));
}

Kind TriggerKind(Kind k) {
  switch (k) {
    case Kind::CollisionEnter: return Kind::TriggerEnter;
    case Kind::CollisionStay: return Kind::TriggerStay;
    default: return Kind::TriggerExit;
  }
}

}  // namespace

void Physics2D::Deliver() {
  std::vector<Pending> pending;
  // Found once a step for a collider in many pairs (a torso in a heap touches a dozen).
  const uint32_t step = contacts_->step();
  auto stayWanted = [step](Collider2D& c) {
    if (c.stayAskedStep_ != step) {
      c.stayWanted_ = WantsStay(c);
      c.stayAskedStep_ = step;
    }
    return c.stayWanted_;
  };
  auto& pairs = contacts_->pairs();
  for (auto it = pairs.begin(); it != pairs.end();) {
    physics::ContactPair& p = it->second;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    bool finished = p.touching <= 0;
    if (a && b) {
      Kind kind;
      bool send = true;
      if (!finished) {
        kind = p.entered ? Kind::CollisionStay : Kind::CollisionEnter;
        // Resting bodies that went to sleep are not told again until they wake. Stay calls go
        // only where they are asked for, and only those pairs gather points after the enter.
        bool awake = !p.entered || Awake(*a) || Awake(*b);
        if (awake) p.wantsPoints = recording_ || stayWanted(*a) || stayWanted(*b);
        if (p.entered && (!awake || !p.wantsPoints)) send = false;
        p.entered = true;
      } else {
        kind = Kind::CollisionExit;
        send = p.entered;
      }
      if (send) {
        Pending e{p.trigger ? TriggerKind(kind) : kind, p.trigger, a, b, p.normal, p.relativeVelocity, {}};
        if (!p.trigger && p.pointsStep == contacts_->step()) e.points = p.points;
        pending.push_back(std::move(e));
      }
    }
    if (finished || !a || !b) {
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }

  for (const Pending& e : pending) {
    // Either side may have been destroyed by an earlier call of this round.
    for (bool forA : {true, false}) {
      if (!e.a->IsAlive() || !e.b->IsAlive()) break;
      Collider2D* self = forA ? e.a : e.b;
      GameObject& own = self->gameObject();
      Rigidbody2D* rb = self->body_ ? self->rigidbody_.Get() : nullptr;
      Handle<GameObject> bodyObject = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
      if (!recording_ && !Listens(&own) && !Listens(bodyObject.Get())) continue;
      Collision2D c = SideOf(e, forA);
      DeliverTo(own, e.kind, c);
      if (GameObject* bo = bodyObject.Get()) DeliverTo(*bo, e.kind, c);
      if (recording_) lastEvents_.push_back({e.kind, std::move(c)});
    }
  }
}

void Physics2D::DeliverTo(GameObject& receiver, PhysicsEvent2D::Kind kind, const Collision2D& c) {
  if (!receiver.IsAlive() || !receiver.activeInHierarchy()) return;
  Collider2D* other = c.collider.Get();
  if (!other) return;
  // Calls may add components (they wait for the next contact); none is freed before the
  // end of the frame, so the pointers hold.
  const auto& comps = receiver.components();
  size_t n = comps.size();
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* comp = comps[i].get();
    if (!comp->IsAlive() || !c.collider) continue;
    switch (kind) {
      case Kind::CollisionEnter: comp->OnCollisionEnter2D(c); break;
      case Kind::CollisionStay: comp->OnCollisionStay2D(c); break;
      case Kind::CollisionExit: comp->OnCollisionExit2D(c); break;
      case Kind::TriggerEnter: comp->OnTriggerEnter2D(*other); break;
      case Kind::TriggerStay: comp->OnTriggerStay2D(*other); break;
      case Kind::TriggerExit: comp->OnTriggerExit2D(*other); break;
    }
  }
}

}  // namespace engine
