// A spinning saw: it grinds whatever damageable thing it touches at `demage` per second of
// contact, and its rim bleeds where it cuts flesh.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/SpinningHazard.h"

namespace game {

class Buzzsaw : public SpinningHazard {
 public:
  engine::Handle<engine::SpriteRenderer> sr;
  engine::TemplateRef splatPf;
  int points = 10;  // splats round the rim
  float demage = 100;  // per second of contact
  std::vector<engine::Handle<BloodSplat>> splats;
  // Half the sprite's width, measured when made.
  float radius = 0;

  static void DeclareFields(engine::Fields<Buzzsaw>& f);

  bool WantsStayCalls() const override { return true; }
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
