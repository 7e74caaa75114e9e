// One coin of the counter's pool: flies in the world from a hit to the point under the coin
// icon along two authored curves, then lands with a sparkle and a tick.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CollectedCoin : public engine::Component {
 public:
  // On landing, with the coin.
  engine::Event<CollectedCoin*> OnFinishedMove;
  float minDuration = 0.8f;
  float maxDuration = 1.2f;
  engine::Handle<engine::GameObject> icon;
  engine::AnimationCurve xCurve;
  engine::AnimationCurve yCurve;
  engine::TemplateRef coinCollectEffectPf;
  std::vector<engine::AudioClipPtr> tickSounds;
  int value = 0;
  engine::Vec3 from;
  engine::Vec3 direction;
  float moveTimer = 0;
  float duration = 0;
  engine::Handle<engine::ParticleSystem> coinCollectEffect;
  static void DeclareFields(engine::Fields<CollectedCoin>& f);

  // Starts a flight; ignored while one is under way.
  void MoveToTarget(engine::Vec3 start, engine::Vec3 target, int worth);
  bool isMoving() const { return isMoving_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Land();
  bool isMoving_ = false;
};

}  // namespace game
