// Sits on a blood burst effect: scales its bursts to the strength of the hit, and turns each
// of its particles that lands on a ground piece into blood on that piece.
#pragma once

#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Blood : public engine::Component {
 public:
  // Must collide with the ground's layer and send collision messages to this object.
  engine::Handle<engine::ParticleSystem> ps;

  static void DeclareFields(engine::Fields<Blood>& f) { f.Add("ps", &Blood::ps); }

  // Each burst's time and count times `multiplier`, once, on a fresh copy of the effect. The
  // time scales too, so content keeps its bursts at time 0 to have them all fire at once.
  void SetBurstCountMultiplier(float multiplier);

  void OnParticleCollision(engine::GameObject& other) override;
};

}  // namespace game
