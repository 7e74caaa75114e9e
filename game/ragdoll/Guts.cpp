#include "game/ragdoll/Guts.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/SoundManager.h"

namespace game {

REGISTER_COMPONENT(Guts)

void Guts::DeclareFields(engine::Fields<Guts>& f) {
  f.Add("firstPart", &Guts::firstPart)
      .Add("midPart", &Guts::midPart)
      .Add("parts", &Guts::parts)
      .Add("dieSounds", &Guts::dieSounds);
}

void Guts::Awake() {
  for (auto& h : parts) {
    BodyPartRemnant* piece = h.Get();
    if (!piece) continue;
    piece->OnTakeDemage.Add([this] { Bpr_OnTakeDemage(); }, this);
    piece->OnDie.Add([this] { Bpr_OnDie(); }, this);
  }
}

// A piece's events go with the piece; the guts take their handlers back from the pieces that
// outlive them, so no piece ever calls into guts that are gone.
void Guts::OnDestroy() {
  for (auto& h : parts) {
    if (BodyPartRemnant* piece = h.Get()) {
      piece->OnTakeDemage.RemoveAll(this);
      piece->OnDie.RemoveAll(this);
    }
  }
}

void Guts::Bpr_OnDie() {
  float now = time().time;
  if (now - lastDieSoundTime < kDieSoundGap) return;
  lastDieSoundTime = now;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollRandomOneShot(dieSounds, 1, 0);
}

void Guts::ApplyImpulse(engine::Vec2 force) {
  if (engine::Rigidbody2D* first = firstPart.Get()) {
    first->AddForce(force, engine::ForceMode2D::Impulse);
    first->AddTorque(kFirstPartTorque, engine::ForceMode2D::Force);
  }
  if (engine::Rigidbody2D* mid = midPart.Get()) mid->AddTorque(kMidPartTorque, engine::ForceMode2D::Force);
}

}  // namespace game
