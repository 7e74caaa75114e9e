// A loose piece a body part breaks into. For now it carries its settings and the sku of the
// ragdoll item it came from, for the magic box.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

class BodyPartRemnant : public DemageTaker {
 public:
  engine::Event<> OnTakeDemage;
  engine::Event<> OnDie;
  engine::TemplateRef bloodBurstPf;
  engine::TemplateRef continuousDemageParticlesPf;
  float maxHealth = 100;
  engine::LayerMask demageMask;
  std::vector<engine::AudioClipPtr> hitSounds;
  std::vector<engine::AudioClipPtr> dieSounds;
  float health = 0;
  std::string sku;

  static void DeclareFields(engine::Fields<BodyPartRemnant>& f);

  void SetSku(const std::string& s) { sku = s; }
  const std::string& GetSku() const { return sku; }

 protected:
  void Awake() override { health = maxHealth; }
};

}  // namespace game
