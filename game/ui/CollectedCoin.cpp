/*
 * Flies a coin from start to target and announces its landing. MoveToTarget fixes the start, the
 * offset and a random duration; Update then places the coin from the time left, and Land ends the
 * flight. The icon shows only during a flight, and the coin can be sent off again afterwards.
 */
#include "game/ui/CollectedCoin.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SoundManager.h"

namespace game {

REGISTER_COMPONENT(CollectedCoin)

void CollectedCoin::DeclareFields(engine::Fields<CollectedCoin>& f) {
  f.Add("minDuration", &CollectedCoin::minDuration)
      .Add("maxDuration", &CollectedCoin::maxDuration)
      .Add("icon", &CollectedCoin::icon)
      .Add("xCurve", &CollectedCoin::xCurve)
      .Add("yCurve", &CollectedCoin::yCurve)
      .Add("coinCollectEffectPf", &CollectedCoin::coinCollectEffectPf)
      .Add("tickSounds", &CollectedCoin::tickSounds);
}

void CollectedCoin::Awake() {
  if (auto* i = icon.Get()) i->SetActive(false);
  if (coinCollectEffectPf) {
    if (engine::GameObject* fx = coinCollectEffectPf.Instantiate(&transform())) {
      coinCollectEffect = fx->GetComponent<engine::ParticleSystem>();
      if (auto* ps = coinCollectEffect.Get()) ps->Stop();
    }
  }
}

void CollectedCoin::MoveToTarget(engine::Vec3 start, engine::Vec3 target, int worth) {
  if (isMoving_) return;
  value = worth;
  // A random duration for each flight keeps coins sent off together from landing in step.
  duration = engine::Random::Global().Range(minDuration, maxDuration);
  moveTimer = duration;
  from = start;
  isMoving_ = true;
  transform().SetPosition(start);
  direction = target - start;
  if (auto* i = icon.Get()) i->SetActive(true);
}

void CollectedCoin::Update() {
  if (!isMoving_) return;
  if (moveTimer > 0) {
    // Share of the flight done: with a duration of 1 and 0.25 left it is 0.75.
    float f = duration > 0 ? 1 - moveTimer / duration : 1;
    // Each axis has its own curve, so the path bends wherever the two differ.
    transform().SetPosition({from.x + xCurve.Evaluate(f) * direction.x, from.y + yCurve.Evaluate(f) * direction.y, 0});
    moveTimer -= time().deltaTime;
    return;
  }
  Land();
}

void CollectedCoin::Land() {
  isMoving_ = false;
  if (auto* i = icon.Get()) i->SetActive(false);
  // Raised after the flag and icon are reset, so a handler may call MoveToTarget at once without
  // being refused or having the new icon hidden.
  OnFinishedMove.Raise(this);
  if (auto* ps = coinCollectEffect.Get()) ps->Play();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayUiRandomOneShot(tickSounds, 0.1f);
}

}  // namespace game
