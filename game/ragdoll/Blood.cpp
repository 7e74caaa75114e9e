#include "game/ragdoll/Blood.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(Blood)

void Blood::SetBurstCountMultiplier(float multiplier) {
  engine::ParticleSystem* system = ps.Get();
  if (!system) return;
  for (int i = 0; i < system->burstCount(); ++i) {
    engine::ParticleBurst b = system->GetBurst(i);
    system->SetBurst(i, engine::ParticleBurst(b.time * multiplier, b.count * multiplier));
  }
}

}  // namespace game
