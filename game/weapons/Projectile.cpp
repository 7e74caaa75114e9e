#include "game/weapons/Projectile.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Extensions.h"
#include "game/ragdoll/ITakeDemage.h"

namespace game {

REGISTER_COMPONENT(Projectile)
REGISTER_COMPONENT(ExplosiveProjectile)
REGISTER_COMPONENT(KinematicProjectile)
REGISTER_COMPONENT(RigidBodyProjectile)

void Projectile::DeclareFields(engine::Fields<Projectile>& f) {
  f.Add("demage", &Projectile::demage)
      .Add("ttl", &Projectile::ttl)
      .Add("demageMask", &Projectile::demageMask)
      .Add("speed", &Projectile::speed)
      .Add("forward", &Projectile::forward);
}

void Projectile::Awake() { engine::Destroy(&gameObject(), ttl); }

void Projectile::MoveTo(const engine::RaycastHit2D& hit) {
  rh.collider = hit.collider;
  rh.point = hit.point;
  rh.normal = hit.normal;
}

void Projectile::Start() {
  // One that falls (a grenade) is thrown instead: it gets its speed along `forward` once and
  // flies by its body from then on, arcing, bouncing and stopped by walls. Put forward by its
  // transform every frame it would be pushed through whatever it lands against.
  engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
  if (rh.collider || !body || body->bodyType() != engine::RigidbodyType2D::Dynamic || body->gravityScale() == 0) return;
  thrown_ = true;
  engine::Vec3 along = transform().TransformDirection(forward);
  body->SetVelocity(engine::Vec2{along.x, along.y} * speed);
}

void Projectile::Update() {
  if (thrown_) return;
  engine::Transform& t = transform();
  float step = speed * time().deltaTime;
  if (rh.collider) {
    engine::Vec3 target{rh.point.x, rh.point.y, 0};
    engine::Vec3 to = target - t.position();
    float left = to.Length();
    t.SetPosition(left <= step || left == 0 ? target : t.position() + to * (step / left));
  } else {
    t.Translate(forward * step);
  }
}

engine::Vec3 Projectile::FlightDirection() const {
  if (rh.collider) {
    engine::Vec3 d = Extensions::DirectionTo(transform().position(), {rh.point.x, rh.point.y, 0});
    if (d != engine::Vec3{}) return d;
  }
  engine::Vec3 d = transform().TransformDirection(forward);
  float length = d.Length();
  return length > 0 ? d * (1 / length) : engine::Vec3{};
}

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
  if (spent_) return;
  engine::GameObject& target = other.gameObject();
  if (!demageMask.Contains(target.layer())) return;
  if (ITakeDemage* taker = target.GetComponent<ITakeDemage>()) {
    engine::Vec3 point, normal;
    if (rh.collider.Get() == &other) {
      point = {rh.point.x, rh.point.y, 0};
      normal = {rh.normal.x, rh.normal.y, 0};
    } else {
      // No aimed hit for this collider: where it was struck, facing back along the flight,
      // as a hit's normal faces, so the wound and the blood appear at the spot.
      engine::Vec3 at = transform().position();
      engine::Vec2 q = other.ClosestPoint({at.x, at.y});
      point = {q.x, q.y, 0};
      normal = FlightDirection() * -1.0f;
    }
    Spend();
    taker->TakeImpactDemage(point, normal, demage, &gameObject());
  } else {
    Spend();
  }
}

void Projectile::DemageGivent() {
  deniedLastAsk_ = spent_;
  Spend();
}

void Projectile::Spend() {
  spent_ = true;
  engine::Destroy(&gameObject());
}

}  // namespace game
