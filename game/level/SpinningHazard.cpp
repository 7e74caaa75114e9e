/*
 * Supplies the building blocks of a spinning hazard: turning, steering within the level's bounds,
 * drag tracking, and picking the contact or splat that a hit uses. SubscribeDraggable, Spin and
 * MoveInPlayArea are protected helpers for derived classes to call. Move only stores a direction,
 * which stays in force until the next Move, and MoveInPlayArea applies it frame by frame.
 * OnDestroy takes back what SubscribeDraggable added.
 */
#include "game/level/SpinningHazard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/input/Draggable.h"
#include "game/ragdoll/BloodSplat.h"

namespace game {

void SpinningHazard::DeclareFields(engine::Fields<SpinningHazard>& f) {
  f.Inherit<SpawnableObject>();
  f.Add("moveSpeed", &SpinningHazard::moveSpeed).Add("cColl", &SpinningHazard::cColl).Add("speed", &SpinningHazard::speed);
}

void SpinningHazard::SubscribeDraggable() {
  draggable = GetComponent<Draggable>();
  if (Draggable* d = draggable.Get()) {
    // The lambdas capture this. Passing this as the second argument as well lets OnDestroy remove
    // them, so a Draggable that outlives the hazard does not write to freed memory.
    d->OnPiked.Add([this] { isPicked = true; }, this);
    d->OnDropped.Add([this] { isPicked = false; }, this);
  }
}

void SpinningHazard::OnDestroy() {
  if (Draggable* d = draggable.Get()) {
    d->OnPiked.RemoveAll(this);
    d->OnDropped.RemoveAll(this);
  }
}

float SpinningHazard::Spin() {
  // At speed 300 a frame of 0.02 s turns 6 degrees; after Flip it turns -6.
  float turn = time().deltaTime * static_cast<float>(speed);
  engine::Vec3 e = transform().eulerAngles();
  transform().SetEulerAngles({e.x, e.y, e.z + turn});
  return turn;
}

float SpinningHazard::ClampAxis(float value, float min, float max, float r) {
  float lo = min + r, hi = max - r;
  bool hasLo = std::isfinite(lo), hasHi = std::isfinite(hi);
  // With min 0, max 3 and r 2 the limits cross (2 and 1), so the result is 1.5 whatever the value.
  if (hasLo && hasHi && lo > hi) return (min + max) / 2;
  if (hasLo && value < lo) return lo;
  if (hasHi && value > hi) return hi;
  return value;
}

void SpinningHazard::MoveInPlayArea() {
  if (moveDirection.x == 0 && moveDirection.y == 0) return;
  engine::Vec3 p = transform().position();
  float step = moveSpeed * time().deltaTime;
  p.x += moveDirection.x * step;
  p.y += moveDirection.y * step;
  // Without a game manager or a current level the move is applied unclamped.
  GameManager* game = GameManager::IsInstanceAvailable() ? GameManager::Instance() : nullptr;
  if (const LevelDefinition* area = game ? game->GetCurrentLevelDefinition() : nullptr) {
    float r = cColl ? cColl->radius() : 0;
    p.x = ClampAxis(p.x, area->minX, area->maxX, r);
    p.y = ClampAxis(p.y, area->minY, area->maxY, r);
  }
  // A position that is not finite is dropped and the hazard stays where it was.
  if (std::isfinite(p.x) && std::isfinite(p.y)) transform().SetPosition(p);
}

std::optional<engine::ContactPoint2D> SpinningHazard::MaxContact(const engine::Collision2D& collision) {
  const engine::ContactPoint2D* best = nullptr;
  for (const engine::ContactPoint2D& c : collision.contacts) {
    if (c.normalImpulse > 0 && (!best || c.normalImpulse > best->normalImpulse)) best = &c;
  }
  // Only the strongest contact is tested for lying at the origin; a weaker one elsewhere does not
  // take its place.
  if (!best || best->point.SqrLength() < 1e-10f) return std::nullopt;
  return *best;
}

BloodSplat* SpinningHazard::NearestSplat(const std::vector<engine::Handle<BloodSplat>>& splats, engine::Vec3 p) {
  BloodSplat* nearest = nullptr;
  float best = 0;
  for (const auto& h : splats) {
    BloodSplat* s = h.Get();
    if (!s) continue;
    // Counts z as well, unlike the distance in Spikes::Bleed.
    float d = (s->transform().position() - p).SqrLength();
    if (!nearest || d < best) {
      nearest = s;
      best = d;
    }
  }
  return nearest;
}

}  // namespace game
