// A length of gut: the root of a remnant template whose children are remnant pieces joined in
// a chain. When the magic box swallows its pieces it plays one shared sound, at most once a
// tenth of a second for all of them together, instead of each piece's own.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/BodyPartRemnant.h"

namespace game {

class Guts : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody2D> firstPart;
  engine::Handle<engine::Rigidbody2D> midPart;
  std::vector<engine::Handle<BodyPartRemnant>> parts;
  std::vector<engine::AudioClipPtr> dieSounds;
  float lastDieSoundTime = 0;  // game time

  static constexpr float kDieSoundGap = 0.1f;
  static constexpr float kFirstPartTorque = 85;
  static constexpr float kMidPartTorque = -55;

  static void DeclareFields(engine::Fields<Guts>& f);

  // A shove that also twists the chain; nothing in the game calls it yet.
  void ApplyImpulse(engine::Vec2 force);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bpr_OnDie();
  void Bpr_OnTakeDemage() {}
};

}  // namespace game
