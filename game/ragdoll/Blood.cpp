/*
 * Scales the bursts of a particle effect, and hands the points where its particles strike a ground
 * piece to that piece as splats.
 */
#include "game/ragdoll/Blood.h"

#include "engine/content/ComponentRegistry.h"
#include "game/level/Ground.h"

namespace game {

REGISTER_COMPONENT(Blood)

void Blood::SetBurstCountMultiplier(float multiplier) {
  engine::ParticleSystem* system = ps.Get();
  if (!system) return;
  for (int i = 0; i < system->burstCount(); ++i) {
    engine::ParticleBurst b = system->GetBurst(i);
    // The product is written back, so calls add up: a multiplier of 2 and then 3 gives six times
    // the count.
    system->SetBurst(i, engine::ParticleBurst(b.time * multiplier, b.count * multiplier));
  }
}

void Blood::OnParticleCollision(engine::GameObject& other) {
  engine::ParticleSystem* system = ps.Get();
  if (!system) return;
  std::vector<engine::ParticleCollisionEvent> events;
  system->GetCollisionEvents(other, events);
  Ground* ground = other.GetComponent<Ground>();
  if (!ground) return;
  for (const engine::ParticleCollisionEvent& e : events) {
    engine::Vec3 p = e.intersection;
    // Splats go into the z = 0 plane whatever depth the particle had.
    p.z = 0;
    ground->AddSplatAt(p);
  }
}

}  // namespace game
