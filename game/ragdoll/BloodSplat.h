// Spilt blood on a level piece or a hazard. "_Progress" on its own material sets how much
// shows; hits make it grow and each frame it fades by `decayProgress` until it hides.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BloodSplat : public engine::Component {
 public:
  static constexpr const char* kProgress = "_Progress";

  engine::Handle<engine::SpriteRenderer> sr;
  // No upper bound: a splat hit again and again keeps growing.
  float progress = 0;
  // Per frame, not per second; 0 keeps the blood for good (hazards).
  float decayProgress = 0.01f;

  static void DeclareFields(engine::Fields<BloodSplat>& f) {
    f.Add("sr", &BloodSplat::sr).Add("decayProgress", &BloodSplat::decayProgress);
  }

  // Exactly 0 hides the splat.
  void SetProgress(float p);
  void GetHit();
  void GetHit(float p);
  void SetDecayProgress(float dp) { decayProgress = dp; }
  void SetSortingOrder(int order);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void WriteProgress();
  // The renderer's own copy, so each splat shows its own progress.
  engine::Material* material_ = nullptr;
};

}  // namespace game
