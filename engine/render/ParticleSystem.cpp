/*
 * Runs a particle effect from birth to drawing. Update hands the frame's time to Simulate, which
 * fires bursts and the steady rate through EmitOne, moves and collides the particles, tells both
 * objects of the hits and then applies the stop action. Positions and velocities are stored in the
 * simulation space, so collision work goes out through ToWorld and DirToWorld and back through
 * their inverses. Play resets the clock, the emission carry and the burst counters that Simulate
 * builds on. hits_ lasts from one Simulate to the next, which is how long GetCollisionEvents can
 * answer.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleCollisionWorld.h"
#include "engine/render/PhysicsParticleCollision.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Built on the first call and kept, so the reference stays valid while Draw holds it.
const std::shared_ptr<const Image>& SoftDot() {
  static std::shared_ptr<const Image> dot = [] {
    const int n = 32;
    auto img = std::make_shared<Image>(n, n);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Solid middle, soft rim: reads as a droplet when small and a puff when large.
        float a = Clamp01((1 - d) / 0.35f);
        // Alpha is full out to 0.65 of the radius; at 0.825 a is 0.5, and its square gives 64 of
        // 255.
        img->Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255))});
      }
    }
    img->MarkChanged();
    return img;
  }();
  return dot;
}

// With y up this turns counterclockwise: {0, 1} by 90 degrees becomes {-1, 0}.
Vec2 Rotated(Vec2 v, float deg) {
  float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Equal bounds draw nothing from the shared generator, so a constant does not shift the random
// sequence.
float MinMaxFloat::Pick() const { return min == max ? min : Random::Global().Range(min, max); }

// An index out of range gives a default burst, whose count is 30 rather than zero.
ParticleBurst ParticleSystem::GetBurst(int i) const {
  if (i < 0 || i >= burstCount()) return {};
  return bursts[static_cast<size_t>(i)];
}

void ParticleSystem::SetBurst(int i, ParticleBurst b) {
  if (i < 0 || i >= burstCount()) return;
  bursts[static_cast<size_t>(i)] = b;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(time().deltaTime); }

// Does nothing while already playing, so a restart needs Stop first. Particles still alive are
// kept.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  everPlayed_ = true;
  time_ = 0;
  emitCarry_ = 0;
  burstCyclesDone_.assign(bursts.size(), 0);
}

// The stop action does not run here: the next Simulate finds the system stopped and calls
// EndIfStopped.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  playing_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// Works without Play, since Simulate moves whatever particles exist.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::ToWorld(Vec3 p) const {
  return simulationSpace == SimulationSpace::World ? p : transform().TransformPoint(p);
}
Vec3 ParticleSystem::FromWorld(Vec3 p) const {
  return simulationSpace == SimulationSpace::World ? p : transform().InverseTransformPoint(p);
}
Vec3 ParticleSystem::DirToWorld(Vec3 d) const {
  return simulationSpace == SimulationSpace::World ? d : transform().TransformDirection(d);
}
Vec3 ParticleSystem::DirFromWorld(Vec3 d) const {
  return simulationSpace == SimulationSpace::World ? d : transform().InverseTransformDirection(d);
}

void ParticleSystem::EmitOne() {
  // At the cap the new particle is dropped; no older one makes room for it.
  if (particleCount() >= maxParticles) return;
  Random& rnd = Random::Global();
  Vec2 pos, dir;
  if (shape == ParticleShape::Cone) {
    dir = Rotated({0, 1}, rnd.Range(-shapeAngle, shapeAngle));
    pos = {rnd.Range(-shapeRadius, shapeRadius), 0};
  } else {
    float a = rnd.Range(0.0f, shapeArc) * kDeg2Rad;
    dir = {std::cos(a), std::sin(a)};
    // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
    // radius, and that inner disc holds a quarter of the area.
    pos = dir * (shapeRadius * std::sqrt(rnd.Value()));
  }
  Particle p;
  // The emitter's shape lives in the object's space; world particles leave it at once.
  Vec3 worldPos = transform().TransformPoint(pos);
  Vec3 worldDir = transform().TransformDirection(dir).Normalized();
  float speed = startSpeed.Pick();
  p.position = simulationSpace == SimulationSpace::World ? worldPos : Vec3(pos);
  p.velocity = simulationSpace == SimulationSpace::World ? worldDir * speed : Vec3(dir * speed);
  // The floor keeps the lifetime above zero, because Draw divides by it.
  p.lifetime = std::max(1e-3f, startLifetime.Pick());
  p.remaining = p.lifetime;
  p.size = startSize.Pick();
  p.rotation = startRotation.Pick();
  p.angularVelocity = angularVelocity.Pick();
  p.color = Color::Lerp(startColor, startColor2, rnd.Value());
  particles_.push_back(p);
}

// Fires the burst cycles that fall between `from` and `to`. With time 0.5, interval 0.2 and three
// cycles they are due at 0.5, 0.7 and 0.9, so a window of 0.4 to 0.75 fires two and leaves the
// third for a later call.
void ParticleSystem::FireBursts(float from, float to) {
  Random& rnd = Random::Global();
  // Bursts may have been added since Play; their counters start at zero.
  burstCyclesDone_.resize(bursts.size(), 0);
  for (size_t i = 0; i < bursts.size(); ++i) {
    const ParticleBurst& b = bursts[i];
    int& done = burstCyclesDone_[i];
    while (done < std::max(1, b.cycleCount)) {
      float at = b.time + done * b.repeatInterval;
      if (at > to || at < from - 1e-6f) break;
      // Counted before the probability roll, so a cycle that fails the roll is used up and not
      // tried again.
      ++done;
      if (b.probability < 1 && rnd.Value() > b.probability) continue;
      // A count of 2.5 emits 2, and a third particle half of the time.
      float whole = std::floor(b.count);
      int n = static_cast<int>(whole) + (rnd.Value() < b.count - whole ? 1 : 0);
      Emit(n);
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  hits_.clear();
  // Most of a doll's systems wait for a wound most of the time: nothing to make or move.
  if (!playing_ && particles_.empty()) {
    EndIfStopped();
    return;
  }
  if (playing_) {
    float end = time_ + dt;
    if (looping && duration > 0) {
      // Each lap finished within dt fires its remaining bursts and resets the counters. With
      // duration 1, time 0.9 and dt 0.3, bursts fire from 0.9 to 1, then from 0 to 0.2 below.
      while (end >= duration) {
        FireBursts(time_, duration);
        burstCyclesDone_.assign(bursts.size(), 0);
        end -= duration;
        time_ = 0;
      }
    }
    if (looping || time_ < duration) {
      FireBursts(time_, std::min(end, std::max(duration, 0.0f)));
      if (emissionEnabled && rateOverTime > 0) {
        float span = looping ? dt : std::max(0.0f, std::min(end, duration) - time_);
        // The fraction is carried over: at rate 10 and dt 0.25 the first frame makes 2 and keeps
        // 0.5, the next makes 3.
        emitCarry_ += rateOverTime * span;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
      }
    }
    time_ = end;
  }
  // Particles made above take part in this move, so they fly for the full dt in their first frame.
  MoveParticles(dt);
  // A one-shot system counts as playing until its last particle is gone, not just until its
  // duration ends.
  if (playing_ && !looping && time_ >= duration && particles_.empty()) playing_ = false;
  DeliverCollisions();
  EndIfStopped();
}

void ParticleSystem::EndIfStopped() {
  if (everPlayed_ && isStopped() && stopAction != ParticleStopAction::None) {
    // Cleared first so the action runs once for each Play.
    everPlayed_ = false;
    if (stopAction == ParticleStopAction::Destroy) engine::Destroy(&gameObject());
    else gameObject().SetActive(false);
  }
}

void ParticleSystem::MoveParticles(float dt) {
  if (dt <= 0) return;
  ParticleCollisionWorld* world = collisionEnabled ? scene().GetSystem<ParticleCollisionWorld>() : nullptr;
  Physics2D* physics = collisionEnabled && !world ? scene().GetSystem<Physics2D>() : nullptr;
  // Gravity pulls down in the world, so for a turned local system it is brought into the object's
  // space.
  Vec3 gravity = DirFromWorld(Vec3{0, -kGravity * gravityModifier, 0});
  for (Particle& p : particles_) {
    p.remaining -= dt;
    if (p.remaining <= 0) continue;
    p.velocity += gravity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // The solids near this frame's moves, found once for all of them: most drops fly where
  // there is nothing they collide with, and those cast no ray at all.
  thread_local SolidSet solids;
  if (physics && !particles_.empty()) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    auto take = [&](Vec3 p) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    // Velocities already include this frame's gravity, so the box covers the same segments that
    // are cast below.
    for (const Particle& p : particles_) {
      if (p.remaining <= 0) continue;
      take(ToWorld(p.position));
      take(ToWorld(p.position + p.velocity * dt));
    }
    physics->GatherSolids(low, high, collidesWith, solids);
  }
  auto lineCast = [&](Vec3 a, Vec3 b, ParticleHit& hit) {
    if (world) return world->LineCast(a, b, collidesWith, hit);
    return physics && PhysicsLineCast(*physics, solids, a, b, hit);
  };
  std::erase_if(particles_, [&](Particle& p) {
    if (p.remaining <= 0) return true;
    Vec3 next = p.position + p.velocity * dt;
    ParticleHit hit;
    if ((world || physics) && lineCast(ToWorld(p.position), ToWorld(next), hit) && hit.object) {
      Vec3 v = DirToWorld(p.velocity);
      Vec3 n{hit.normal.x, hit.normal.y, 0};
      // Recorded before the bounce, so handlers see the velocity of impact.
      if (sendCollisionMessages) hits_.push_back({hit.object, {Vec3(hit.point), n, v, hit.collider}});
      // Splits the velocity along a unit normal. For v {3, -4}, normal {0, 1}, bounce 0.2 and
      // dampen 0.3, the result is {2.1, 0.56}.
      Vec3 vn = n * Vec3::Dot(v, n);
      Vec3 vt = v - vn;
      p.velocity = DirFromWorld((vt - vn * bounce) * (1 - dampen));
      // Set slightly off the surface so the next cast does not begin on it. The rest of this
      // frame's move is dropped.
      next = FromWorld(Vec3(hit.point) + n * 0.002f);
      p.remaining -= p.lifetime * lifetimeLoss;
      if (p.remaining <= 0) return true;
    }
    p.position = next;
    return false;
  });
}

void ParticleSystem::DeliverCollisions() {
  if (hits_.empty()) return;
  // Several particles may hit one object in a frame; it is listed once and gets one round of
  // messages.
  std::vector<Handle<GameObject>> objects;
  for (auto& h : hits_) {
    if (std::find(objects.begin(), objects.end(), h.object) == objects.end()) objects.push_back(h.object);
  }
  Handle<GameObject> self(&gameObject());
  for (auto& o : objects) {
    GameObject* other = o.Get();
    if (!other || !self) continue;
    // Both sides hear of it: the system's own object learns what it hit, the hit object
    // learns which system hit it. Handlers may destroy either, hence the handles.
    for (Component* c : self->GetComponents<Component>()) {
      if (self && o) c->OnParticleCollision(*other);
    }
    for (Component* c : other->GetComponents<Component>()) {
      if (self && o) c->OnParticleCollision(*self);
    }
  }
}

int ParticleSystem::GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  int n = 0;
  for (const Hit& h : hits_) {
    if (h.object.Get() == &other) {
      out.push_back(h.event);
      ++n;
    }
  }
  return n;
}

// Covers the particles' centres, without their drawn size.
Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  Bounds b(ToWorld(particles_[0].position), {0, 0, 0});
  for (const Particle& p : particles_) b.Encapsulate(ToWorld(p.position));
  return b;
}

void ParticleSystem::Draw(const RenderContext& ctx) {
  if (particles_.empty()) return;
  // Kept from draw to draw and only ever grown: hundreds of systems draw each frame, and the
  // device copies what it is handed before the next one draws.
  thread_local std::vector<Vertex> verts;
  if (verts.size() < particles_.size() * 4) verts.resize(particles_.size() * 4);
  const std::shared_ptr<const Image>& tex =
      particleSprite && particleSprite->texture ? particleSprite->texture : SoftDot();
  Vec2 uv0 = particleSprite ? particleSprite->uvMin() : Vec2{0, 0};
  Vec2 uv1 = particleSprite ? particleSprite->uvMax() : Vec2{1, 1};
  float ppu = ctx.pixelsPerUnit();
  // The object's matrix once for all its particles, rather than found again for each.
  bool local = simulationSpace != SimulationSpace::World;
  Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4{};
  Vertex* out = verts.data();
  for (const Particle& p : particles_) {
    float age = 1 - p.remaining / p.lifetime;
    float half = p.size * Lerp(1, endSize, age) * 0.5f * ppu;
    // Quads less than half a pixel wide are skipped.
    if (half < 0.25f) continue;
    Color c = p.color;
    c.a *= Lerp(1, endAlpha, age);
    Vec2 centre = ctx.ToScreen(local ? toWorld.MultiplyPoint(p.position) : p.position);
    // Both half-axes turn by the same angle, so its sine and cosine are taken once, and not at
    // all for an unturned particle (cos 0 is 1, sin ±0 is ±0).
    float r = p.rotation * kDeg2Rad;
    float cs = r == 0 ? 1 : std::cos(r), sn = r == 0 ? r : std::sin(r);
    Vec2 ax{half * cs - 0 * sn, half * sn + 0 * cs}, ay{0 * cs - half * sn, 0 * sn + half * cs};
    out[0] = {centre - ax - ay, c, {uv0.x, uv1.y}};
    out[1] = {centre + ax - ay, c, {uv1.x, uv1.y}};
    out[2] = {centre + ax + ay, c, {uv1.x, uv0.y}};
    out[3] = {centre - ax + ay, c, {uv0.x, uv0.y}};
    out += 4;
  }
  // Ends at `out`, not at the buffer's size: skipped particles leave no gap, and what lies beyond
  // is left from earlier draws.
  ctx.out.DrawQuads(tex, std::span<const Vertex>(verts.data(), out), additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
