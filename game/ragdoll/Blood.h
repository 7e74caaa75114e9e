// Sits on a blood burst effect and scales its bursts to the strength of the hit.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Blood : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> ps;

  static void DeclareFields(engine::Fields<Blood>& f) { f.Add("ps", &Blood::ps); }

  // Each burst's time and count times `multiplier`, once, on a fresh copy of the effect.
  void SetBurstCountMultiplier(float multiplier);
};

}  // namespace game
