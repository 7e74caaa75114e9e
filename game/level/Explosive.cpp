/*
 * Explodes once, when it is hit, ground or touched by an object of the affected layers. Those
 * three entries test explosionStarted before they call Explode, which hurts and pushes the
 * surroundings, shows the effect, clears the selection and queues this object for destruction. The
 * blast names this object as sender, so a receiver can treat it differently from a plain hit.
 */
#include "game/level/Explosive.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/level/ExplosionEffect.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(Explosive)

void Explosive::DeclareFields(engine::Fields<Explosive>& f) {
  f.Inherit<DemageTaker>();
  f.Add("effectedLayer", &Explosive::effectedLayer)
      .Add("force", &Explosive::force)
      .Add("demage", &Explosive::demage)
      .Add("radius", &Explosive::radius)
      .Add("explosionPf", &Explosive::explosionPf)
      .Required()
      .Check([](const Explosive& e, const engine::ReadContext& ctx) -> std::string {
        const engine::ContentDatabase* db = ctx.database();
        // Reports only a template that is present but lacks the effect; with no database or an
        // unknown id this check raises nothing.
        if (db && db->templates().Contains(e.explosionPf.id) &&
            !db->templates().RootCarries<ExplosionEffect>(e.explosionPf.id)) {
          return "template '" + e.explosionPf.id + "' has no ExplosionEffect on its root";
        }
        return "";
      })
      .Add("shakeIntensity", &Explosive::shakeIntensity)
      .Add("shakeTime", &Explosive::shakeTime)
      .Add("explosionSound", &Explosive::explosionSound);
}

void Explosive::Awake() { rb = GetComponent<engine::Rigidbody2D>(); }

// Point, normal and amount are ignored: even the lightest hit sets it off.
void Explosive::TakeImpactDemage(engine::Vec3, engine::Vec3, float) {
  if (!explosionStarted) Explode();
}

void Explosive::TakeContinuousDemage(engine::Vec3, engine::Vec3, float) {
  if (!explosionStarted) Explode();
}

void Explosive::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject.Get();
  if (other && effectedLayer.Contains(other->layer()) && !explosionStarted) Explode();
}

void Explosive::MoveForward(engine::Vec2 push) {
  // The body is cached in Awake; without one the push is dropped.
  if (engine::Rigidbody2D* body = rb.Get()) body->AddForce(push, engine::ForceMode2D::Impulse);
}

void Explosive::Explode() {
  // Set first: receivers of the blast may hit back within this call.
  explosionStarted = true;
  Blast();
  ShowExplosion();
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearSleftOnDestruction(this);
  // Comes last, since Blast and ShowExplosion both work from this object's transform.
  engine::Destroy(&gameObject());
}

void Explosive::Blast() {
  engine::Vec3 centre = transform().position();
  std::vector<engine::Collider2D*> hits =
      engine::Physics2D::Of(scene()).OverlapCircleAll({centre.x, centre.y}, radius);
  for (engine::Collider2D* collider : hits) {
    engine::GameObject& o = collider->gameObject();
    // The circle is centred on this object, so its own colliders can be among the hits.
    if (&o == &gameObject()) continue;
    engine::Rigidbody2D* body = o.GetComponent<engine::Rigidbody2D>();
    // Without a body on the collider's own object there is neither damage nor push, even if that
    // object could take damage.
    if (!body) continue;
    engine::Vec3 offset = o.transform().position() - centre;
    // Measured to the object's origin, not to the collider's nearest edge, so a large object
    // caught by the circle can have d beyond the radius.
    float d = offset.Length();
    // An object at the very centre has no direction; the zero vector avoids a division by 0, and
    // it takes damage without being pushed.
    engine::Vec3 dir = d > 1e-5f ? offset / d : engine::Vec3{};
    // Falls off linearly, and the min keeps it from going negative: with radius 4, a distance of 1
    // gives 0.75, and 4 or more gives 0.
    float f = radius > 0 ? 1 - std::min(radius, d) / radius : 0;
    // Once per collider: an object reached through several colliders takes each share.
    if (ITakeDemage* taker = o.GetComponent<ITakeDemage>()) {
      taker->TakeImpactDemage(o.transform().position(), {dir.x, dir.y, 0}, demage * f, &gameObject());
    }
    // The push shares the damage's falloff: force 10 at 0.75 gives an impulse of 7.5 away from the
    // centre.
    body->AddForce({dir.x * force * f, dir.y * force * f}, engine::ForceMode2D::Impulse);
  }
}

void Explosive::ShowExplosion() {
  SpawnManager* spawn = SpawnManager::Instance();
  engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
  engine::GameObject* made =
      explosionPf.InstantiateAt(container ? &container->transform() : nullptr, transform().position());
  // A broken template still leaves the blast, the deselection and the removal above and below.
  ExplosionEffect* effect = made ? made->GetComponent<ExplosionEffect>() : nullptr;
  if (!effect) {
    Logger::Err("Explosive " + gameObject().name() + " has no explosion effect to show");
    return;
  }
  effect->SetCameraShakeParams(shakeIntensity, shakeTime);
  effect->PlaySound(explosionSound);
}

}  // namespace game
