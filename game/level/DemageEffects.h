// The effects a breakable object shows when it is hit: a pool of impact bursts that grows by
// one whenever all are busy, and one continuous effect shown while something grinds it.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
struct Collision2D;
}

namespace game {

// A knock for every contact point of the collision that pushed harder than 0.8, louder
// with the impulse: loose debris rattles once per point it lands on.
void PlayContactKnocks(const engine::Collision2D& collision, const std::vector<engine::AudioClipPtr>& clips);

// The particle system of a new instance of `pf` under `parent`; nullptr without a template.
engine::ParticleSystem* MakeEffect(const engine::TemplateRef& pf, engine::Transform& parent);
// Moves the effect to `p` and turns it about z to the normal's angle plus `offset`, keeping x and y.
void PlaceEffect(engine::Transform& effect, engine::Vec3 p, engine::Vec3 normal, float offset);

class ImpactEffectPool {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> effects;

  // Plays a free effect (or a new one under `owner`) at p, its cone along the normal.
  void PlayAt(const engine::TemplateRef& pf, engine::Transform& owner, engine::Vec3 p, engine::Vec3 normal);
};

class ContinuousDemageEffect {
 public:
  engine::Handle<engine::ParticleSystem> effect;
  // Continuous damage arrived since the last frame.
  bool isContinuousDemage = false;

  // Made once, inactive, under `owner`.
  void Make(const engine::TemplateRef& pf, engine::Transform& owner);
  // Shows the effect at p if it is not showing yet and notes the damage.
  void Hit(engine::Vec3 p, engine::Vec3 normal);
  // Once a frame: hides the effect when no damage arrived since the last call.
  void EndFrame();
  void Hide();
};

}  // namespace game
