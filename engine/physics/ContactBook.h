// Gathers Box2D's contact callbacks during a step into one record per collider pair, and
// filters which fixtures may meet (layer matrix, ignored pairs). Nothing here calls game code:
// Physics2D delivers the gathered pairs after the step.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Physics2D;
}  // namespace engine

namespace engine::physics {

struct GatheredPoint {
  const b2Contact* contact;
  int index;
  Vec2 point;
  float normalImpulse;
  float tangentImpulse;
};

struct ContactPair {
  Handle<Collider2D> a;  // the collider with the smaller id
  Handle<Collider2D> b;
  Collider2D* rawA = nullptr;  // for the filter and callbacks, while alive
  Collider2D* rawB = nullptr;
  int touching = 0;     // touching fixture pairs
  bool entered = false; // enter was delivered
  bool trigger = false;
  // Whether the next steps gather contact points: the enter needs them, later steps only when
  // a stay call will carry them (set by the delivery each step).
  bool wantsPoints = true;
  Vec2 normal;          // from a towards b
  Vec2 relativeVelocity;  // b's velocity minus a's when the contact began
  uint32_t pointsStep = 0;
  std::vector<GatheredPoint> points;
};

class ContactBook : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactBook(Physics2D& physics) : physics_(physics) {}

  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
  }
  void BeginStep() { ++step_; }
  uint32_t step() const { return step_; }
  std::unordered_map<uint64_t, ContactPair>& pairs() { return pairs_; }
  const std::unordered_map<uint64_t, ContactPair>& pairs() const { return pairs_; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

 private:
  Physics2D& physics_;
  std::unordered_map<uint64_t, ContactPair> pairs_;
  uint32_t step_ = 0;
};

// The collider a fixture was made for.
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace engine::physics
