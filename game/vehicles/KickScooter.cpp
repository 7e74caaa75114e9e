/*
 * Adds grip points, pick tracking and mirroring to the shared vehicle. Picks of either wheel or of
 * the deck feed one flag, which `PauseFollow` reports. While a rider is docked, the scooter also
 * listens to the rider's flips.
 */
#include "game/vehicles/KickScooter.h"

#include "engine/content/ComponentRegistry.h"
#include "game/input/DraggableRigidBody.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/vehicles/Wheel.h"

namespace game {

REGISTER_COMPONENT(KickScooter)
REGISTER_COMPONENT(ScateBoard)

void KickScooter::DeclareFields(engine::Fields<KickScooter>& f) {
  f.Inherit<Vehicle>()
      .Add("fWheel", &KickScooter::fWheel)
      .Add("rWheel", &KickScooter::rWheel)
      .Add("leftHandPoint", &KickScooter::leftHandPoint)
      .Add("rightHandPoint", &KickScooter::rightHandPoint)
      .Add("canSit", &KickScooter::canSit);
}

void KickScooter::Awake() {
  // Must come before `ListenToPicks`, which reads this handle.
  drb = GetComponent<DraggableRigidBody>();
  ListenToPicks(true);
}

void KickScooter::OnDestroy() {
  // Letting the rider down reaches `Undock` below, which also drops the flip listener.
  Vehicle::OnDestroy();
  ListenToPicks(false);
}

void KickScooter::ListenToPicks(bool on) {
  auto listen = [&](engine::Event<>& picked, engine::Event<>& dropped) {
    // Listeners are removed by owner, so the `this` passed to `Add` below is what makes this work.
    if (!on) {
      picked.RemoveAll(this);
      dropped.RemoveAll(this);
      return;
    }
    picked.Add([this] { isPicked = true; }, this);
    dropped.Add([this] { isPicked = false; }, this);
  };
  for (Wheel* w : {fWheel.Get(), rWheel.Get()}) {
    if (w) listen(w->OnPicked, w->OnDropped);
  }
  if (DraggableRigidBody* d = drb.Get()) listen(d->OnPickedUp, d->OnDropped);
}

void KickScooter::Dock(Ragdoll2D* r) {
  Vehicle::Dock(r);
  if (r) r->OnFlip.Add([this] { Mirror(); }, this);
}

void KickScooter::Undock() {
  // Has to precede the base call, which clears `ragdoll`.
  if (Ragdoll2D* r = ragdoll.Get()) r->OnFlip.RemoveAll(this);
  Vehicle::Undock();
}

void KickScooter::Flip() {
  OnFlip.Raise();
  Mirror();
}

void KickScooter::Mirror() {
  // Y and z are set to 1 in both cases, so another scale on them is not kept.
  transform().SetLocalScale(transform().localScale().x == 1 ? engine::Vec3(-1, 1, 1) : engine::Vec3(1, 1, 1));
}

}  // namespace game
