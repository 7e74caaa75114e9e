// A bed of spikes: everything damageable that lands on it takes a fixed hit each time its
// contact begins, and flesh and debris that land leave blood on the nearest spike.
#pragma once

#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"

namespace game {

class BloodSplat;

class Spikes : public engine::Component {
 public:
  float demage = 100;
  // Every bed needs at least one; one without bleeds nowhere.
  std::vector<engine::Handle<BloodSplat>> splats;

  static void DeclareFields(engine::Fields<Spikes>& f);

  // Grows the splat nearest to `p` (2D distance) by 0.8, starting the search from a random
  // one so that the random one wins a tie it is part of.
  void Bleed(engine::Vec3 p);

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
};

}  // namespace game
