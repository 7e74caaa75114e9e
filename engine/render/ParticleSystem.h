// Particle effects: blood bursts, sparks, smoke, muzzle flashes. Particles are emitted over
// time and in timed bursts from a cone or a circle, fly under gravity, fade and shrink, and
// may collide with chosen layers; collisions reach OnParticleCollision on both sides, with the
// details from GetCollisionEvents.
//
// The system's cone points along its object's up axis (turn the object to aim it).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct MinMaxFloat {
  float min = 0;
  float max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as itself
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;
  static void DeclareFields(Fields<MinMaxFloat>& f);
};

struct ParticleBurst {
  float time = 0;     // seconds into the system's playback
  float count = 30;   // particles; a fraction is emitted with that probability
  int cycleCount = 1;
  float repeatInterval = 0.01f;
  float probability = 1;
  ParticleBurst() = default;
  ParticleBurst(float t, float c) : time(t), count(c) {}
  static void DeclareFields(Fields<ParticleBurst>& f);
};

enum class ParticleShape { Cone, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  float remaining = 0;  // seconds left
  float lifetime = 1;
  float size = 0.1f;
  float rotation = 0;
  float angularVelocity = 0;
  Color color;
};

struct ParticleCollisionEvent {
  Vec3 intersection;
  Vec3 normal;
  Vec3 velocity;
  Component* colliderComponent = nullptr;
};

class ParticleSystem : public Renderer {
 public:
  // Main.
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{1};
  MinMaxFloat startSpeed{5};
  MinMaxFloat startSize{0.1f};
  MinMaxFloat startRotation{0};  // degrees
  MinMaxFloat angularVelocity{0};  // degrees per second
  Color startColor{1, 1, 1, 1};
  Color startColor2{1, 1, 1, 1};  // each particle takes a random mix of the two
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;     // cone half-angle, degrees
  float shapeRadius = 0.1f;  // world units
  float shapeArc = 360;      // circle: degrees of the circle used, from its right
  // Over the lifetime.
  float endSize = 1;   // size at death as a fraction of the start size
  float endAlpha = 0;  // alpha at death as a fraction of the start alpha
  // Collision.
  bool collisionEnabled = false;
  LayerMask collidesWith = LayerMask::Everything();
  bool sendCollisionMessages = true;
  float bounce = 0.2f;         // fraction of the speed along the normal kept
  float dampen = 0.3f;         // fraction of the speed lost at each hit
  float lifetimeLoss = 0;      // fraction of the lifetime lost at each hit; 1 kills
  // Drawing; none gives a soft round dot.
  std::shared_ptr<Sprite> particleSprite;
  bool additive = false;

  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (looping || time_ < duration); }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  float playbackTime() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  int burstCount() const { return static_cast<int>(bursts.size()); }
  ParticleBurst GetBurst(int i) const;
  void SetBurst(int i, ParticleBurst b);

  // This frame's collisions of its particles with `other`, appended to `out`; the count added.
  int GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

  // Runs the system by `dt` seconds; the engine calls it each frame.
  void Simulate(float dt);

  Bounds bounds() const override;
  void Draw(const RenderContext& ctx) override;

  static void DeclareFields(Fields<ParticleSystem>& f);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  void FireBursts(float from, float to);
  void MoveParticles(float dt);
  void DeliverCollisions();
  // The stop action, once the system has played and nothing is left of it.
  void EndIfStopped();
  Vec3 ToWorld(Vec3 p) const;
  Vec3 FromWorld(Vec3 p) const;
  Vec3 DirToWorld(Vec3 d) const;
  Vec3 DirFromWorld(Vec3 d) const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool everPlayed_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstCyclesDone_;
  struct Hit {
    Handle<GameObject> object;
    ParticleCollisionEvent event;
  };
  std::vector<Hit> hits_;
};

}  // namespace engine
