// Spinning blades: whatever body part touches them takes a fixed 100 (they ask the blades as
// a damage giver), the splat nearest the cut grows, and every quarter turn goes woosh.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "game/level/SpinningHazard.h"
#include "game/ragdoll/IGiveDemage.h"

namespace game {

class Blades : public SpinningHazard, public IGiveDemage {
 public:
  // The splats laid on the blade in the template.
  std::vector<engine::Handle<BloodSplat>> splatArray;
  engine::AudioClipPtr wooshSound;
  float demage = 100;
  // Degrees turned since the last woosh.
  float angle = 0;
  std::vector<engine::Handle<BloodSplat>> splats;

  static void DeclareFields(engine::Fields<Blades>& f);

  bool IsFixed() const override { return true; }
  float MaxDemageAmount() override { return demage; }
  void DemageGivent() override {}

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
