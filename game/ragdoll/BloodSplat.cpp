/*
 * Holds a splat's progress, mirrors it to the material and switches the object off when it runs
 * out. A hit raises progress and activates the object; Update lowers it, and the first Update that
 * finds it at zero or below hides the object.
 */
#include "game/ragdoll/BloodSplat.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace game {

REGISTER_COMPONENT(BloodSplat)

void BloodSplat::Awake() {
  if (engine::SpriteRenderer* r = sr.Get()) material_ = &r->material();
}

void BloodSplat::WriteProgress() {
  // material_ is a raw pointer taken from the renderer in Awake, so it is used only while the
  // renderer still exists.
  if (material_ && sr) material_->SetFloat(kProgress, progress);
}

void BloodSplat::SetProgress(float p) {
  progress = p;
  WriteProgress();
  if (progress == 0) gameObject().SetActive(false);
}

void BloodSplat::GetHit() { GetHit(engine::Random::Global().Range(0.01f, 0.02f)); }

void BloodSplat::GetHit(float p) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  progress += p;
  WriteProgress();
}

void BloodSplat::SetSortingOrder(int order) {
  if (engine::SpriteRenderer* r = sr.Get()) r->sortingOrder = order;
}

void BloodSplat::Update() {
  if (progress > 0) {
    // At the default 0.01 a hit of 0.8 on a fresh splat lasts about 80 frames.
    progress -= decayProgress;
    WriteProgress();
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace game
