/*
 * Makes the knocks and particle effects of objects that are hit. MakeEffect creates and
 * PlaceEffect aims for both classes: the pool reuses an idle effect or adds one, while the
 * continuous effect switches a single object on and off. That second class depends on its owner's
 * order of calls: Make first, Hit whenever damage arrives, EndFrame once a frame.
 */
#include "game/level/DemageEffects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/core/Extensions.h"
#include "game/core/SoundManager.h"
#include "game/core/Utils.h"

namespace game {

void PlayContactKnocks(const engine::Collision2D& collision, const std::vector<engine::AudioClipPtr>& clips) {
  SoundManager* sound = nullptr;
  for (const engine::ContactPoint2D& c : collision.contacts) {
    float volume = Utils::InterpolateValue(c.normalImpulse, 1, 10, 0, 0.7f);
    if (c.normalImpulse <= 0.8f) continue;
    // Looked up at the first contact that is loud enough and kept for the rest; without a manager
    // there is nothing to play on.
    if (!sound && !(sound = SoundManager::Instance())) return;
    sound->PlayImpactRandomOneShot(clips, volume, 0);
  }
}

engine::ParticleSystem* MakeEffect(const engine::TemplateRef& pf, engine::Transform& parent) {
  if (pf.empty()) return nullptr;
  engine::GameObject* o = pf.Instantiate(&parent);
  // Inactive children are searched too, so a template that starts switched off still yields its
  // particle system.
  return o ? o->GetComponentInChildren<engine::ParticleSystem>(/*includeInactive=*/true) : nullptr;
}

void PlaceEffect(engine::Transform& effect, engine::Vec3 p, engine::Vec3 normal, float offset) {
  effect.SetPosition(p);
  engine::Vec3 e = effect.eulerAngles();
  // The z angle is replaced, not added to, so a reused effect keeps no turn from its last hit.
  effect.SetEulerAngles({e.x, e.y, Extensions::GetXYAngle(normal) + offset});
}

void ImpactEffectPool::PlayAt(const engine::TemplateRef& pf, engine::Transform& owner, engine::Vec3 p,
                              engine::Vec3 normal) {
  if (pf.empty()) return;
  engine::ParticleSystem* free = nullptr;
  for (auto& h : effects) {
    if (engine::ParticleSystem* ps = h.Get(); ps && !ps->isPlaying()) {
      free = ps;
      break;
    }
  }
  if (!free) {
    free = MakeEffect(pf, owner);
    if (!free) return;
    effects.emplace_back(free);
  }
  // Effects emit along their up, so the normal's angle less a quarter turn.
  PlaceEffect(free->transform(), p, normal, -90);
  free->Play();
}

void ContinuousDemageEffect::Make(const engine::TemplateRef& pf, engine::Transform& owner) {
  effect = MakeEffect(pf, owner);
  if (engine::ParticleSystem* e = effect.Get()) e->gameObject().SetActive(false);
}

void ContinuousDemageEffect::Hit(engine::Vec3 p, engine::Vec3 normal) {
  // Placed only while hidden: during unbroken grinding the effect stays where it first appeared.
  if (engine::ParticleSystem* e = effect.Get(); e && !e->gameObject().activeSelf()) {
    PlaceEffect(e->transform(), p, normal, -90);
    e->gameObject().SetActive(true);
  }
  isContinuousDemage = true;
}

void ContinuousDemageEffect::EndFrame() {
  // A hit in frame 1 and none in frame 2: the first call keeps the effect and clears the flag, the
  // second hides it.
  if (!isContinuousDemage) Hide();
  isContinuousDemage = false;
}

void ContinuousDemageEffect::Hide() {
  engine::ParticleSystem* e = effect.Get();
  if (e && e->gameObject().activeSelf()) e->gameObject().SetActive(false);
}

}  // namespace game
