#include "engine/physics/ContactBook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/BodyFrame.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine::physics {

bool ContactBook::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  if (a == b) return false;
  int la = a->gameObject().layer(), lb = b->gameObject().layer();
  if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && !((physics_.layerMasks_[la] >> lb) & 1u)) return false;
  // Search the shorter of the two ignore lists.
  const auto& ia = a->ignoredIds_;
  const auto& ib = b->ignoredIds_;
  if (ia.empty() || ib.empty()) return true;
  if (ia.size() <= ib.size()) return !std::binary_search(ia.begin(), ia.end(), b->id());
  return !std::binary_search(ib.begin(), ib.end(), a->id());
}

void ContactBook::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  ca->contactBeganStep_ = cb->contactBeganStep_ = step_;
  ContactPair& p = pairs_[Key(ca->id(), cb->id())];
  if (!p.rawA) {
    bool aFirst = ca->id() < cb->id();
    p.rawA = aFirst ? ca : cb;
    p.rawB = aFirst ? cb : ca;
    p.a = p.rawA;
    p.b = p.rawB;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    b2Body* ba = aFirst ? fa->GetBody() : fb->GetBody();
    b2Body* bb = aFirst ? fb->GetBody() : fa->GetBody();
    p.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
  }
  ++p.touching;
}

void ContactBook::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  auto it = pairs_.find(Key(ca->id(), cb->id()));
  if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

void ContactBook::PreSolve(b2Contact* contact, const b2Manifold*) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  // Box2D carries the other body along the surface tangent at this speed, by friction.
  SurfaceEffector2D* e = ca ? ca->effector_.Get() : nullptr;
  if (!e && cb) e = cb->effector_.Get();
  // The contact keeps its tangent speed between steps, so clear it when the effector stops.
  contact->SetTangentSpeed(e && e->enabled() ? e->speed : 0.0f);
}

void ContactBook::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  b2Fixture* fa = contact->GetFixtureA();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  // Points go only to enters and to stays someone asked for: a resting pair of neither kind
  // is passed over without looking it up.
  if (!physics_.recording_ && !ca->stayWanted_ && !cb->stayWanted_ && ca->contactBeganStep_ != step_ &&
      cb->contactBeganStep_ != step_) {
    return;
  }
  auto it = pairs_.find(Key(ca->id(), cb->id()));
  if (it == pairs_.end()) return;
  ContactPair& p = it->second;
  if (!p.wantsPoints) return;
  if (p.pointsStep != step_) {
    p.points.clear();
    p.pointsStep = step_;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int count = contact->GetManifold()->pointCount;
  p.normal = ca == p.rawA ? FromB2(wm.normal) : -FromB2(wm.normal);
  for (int i = 0; i < count; ++i) {
    float n = impulse->normalImpulses[i], t = impulse->tangentImpulses[i];
    // Sub-steps of a fast contact report it again: keep the strongest push.
    auto same = std::find_if(p.points.begin(), p.points.end(),
                             [&](const GatheredPoint& g) { return g.contact == contact && g.index == i; });
    if (same != p.points.end()) {
      same->point = FromB2(wm.points[i]);
      same->normalImpulse = std::max(same->normalImpulse, n);
      same->tangentImpulse = std::abs(t) > std::abs(same->tangentImpulse) ? t : same->tangentImpulse;
    } else {
      p.points.push_back({contact, i, FromB2(wm.points[i]), n, t});
    }
  }
}

}  // namespace engine::physics
