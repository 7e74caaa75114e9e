/*
 * Turns the blades, sounds a woosh as the turning adds up, and grows a blood splat where flesh
 * touches. Start copies the template splats that resolve into the list the collision handler
 * searches, so a contact before Start has no splat to grow.
 */
#include "game/level/Blades.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/DestructibleBodyPart.h"

namespace game {

REGISTER_COMPONENT(Blades)

void Blades::DeclareFields(engine::Fields<Blades>& f) {
  f.Inherit<SpinningHazard>();
  f.Add("splatArray", &Blades::splatArray).Add("wooshSound", &Blades::wooshSound).Add("demage", &Blades::demage);
}

void Blades::Start() {
  for (auto& h : splatArray) {
    BloodSplat* s = h.Get();
    if (!s) continue;
    // Blood on the blades stays until more comes.
    s->SetDecayProgress(0);
    s->SetProgress(0);
    splats.push_back(h);
  }
  SubscribeDraggable();
}

void Blades::Update() {
  if (speed != 0) {
    // The absolute value makes turns in either direction count toward the next woosh.
    angle += std::fabs(Spin());
    if (angle >= 90) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayImpactOneShot(wooshSound, 0.3f);
      // The excess is dropped: 88 plus a step of 5 reaches 93, plays once and restarts from 0, not
      // 3. One frame therefore plays at most one woosh.
      angle = 0;
    }
  } else {
    // Stopping discards a partial turn, so blades set going again need a full 90 degrees before
    // they sound.
    angle = 0;
  }
  MoveInPlayArea();
}

void Blades::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  if (!other || !other->GetComponent<ITakeDemage>()) return;
  std::optional<engine::ContactPoint2D> c = MaxContact(collision);
  if (!c) return;
  // The cut itself is the body part's to take: it asks the blades as a damage giver.
  if (other->GetComponent<DestructibleBodyPart>() || other->GetComponent<BodyPartRemnant>()) {
    if (BloodSplat* s = NearestSplat(splats, engine::Vec3(c->point))) s->GetHit(0.2f);
  }
}

}  // namespace game
