#include "game/ragdoll/BodyPartRemnant.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(BodyPartRemnant)

void BodyPartRemnant::DeclareFields(engine::Fields<BodyPartRemnant>& f) {
  f.Inherit<DemageTaker>()
      .Add("bloodBurstPf", &BodyPartRemnant::bloodBurstPf)
      .Add("continuousDemageParticlesPf", &BodyPartRemnant::continuousDemageParticlesPf)
      .Add("maxHealth", &BodyPartRemnant::maxHealth)
      .Add("demageMask", &BodyPartRemnant::demageMask)
      .Add("hitSounds", &BodyPartRemnant::hitSounds)
      .Add("dieSounds", &BodyPartRemnant::dieSounds);
}

}  // namespace game
