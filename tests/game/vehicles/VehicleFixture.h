// The ragdoll scene with the game's vehicles: a floor, a vehicle placed on it as the menu places
// one (with its item definition), and a doll dropped onto it.
#pragma once

#include <string>

#include "engine/physics/Physics2D.h"
#include "game/vehicles/KickScooter.h"
#include "game/vehicles/Wheel.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace vehicletest {

class VehicleTest : public ragdolltest::RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    for (const std::string& e : content_->errors()) ASSERT_EQ(e.find("vehicles/"), std::string::npos) << e;
    sound->impactsAudioSource = scene.CreateObject("Impacts", &sound->transform())->AddComponent<engine::AudioSource>();
    spawn->selectableLayers = engine::LayerMask::GetMask({"BodyPart", "Item"});
  }

  // A vehicle resting on the floor at x, with the item of the same name.
  template <class T = game::Vehicle>
  T* Place(const std::string& name, float x = 0) {
    engine::GameObject* o = content_->templates().InstantiateAt("vehicles/" + name, nullptr, {x, 0.2f, 0});
    T* v = o ? o->GetComponent<T>() : nullptr;
    if (!v) return nullptr;
    v->SetItemSo(content_->Get<game::SpawnableItemSO>("vehicles/items/" + name));
    Seconds(0.5f);
    return v;
  }

  // A doll let go just above the vehicle, run until it boards or has had its time.
  game::Ragdoll2D* DropOnto(game::Vehicle& v, float height = 0.25f) {
    engine::Vec3 at = v.transform().position();
    game::Ragdoll2D* r = Spawn("dolls/ragdoll", {at.x - 0.05f, at.y + height, 0});
    for (int i = 0; i < 120 && r && !r->currentDockable; ++i) Frames(1);
    return r;
  }

  static engine::HingeJoint2D* FootJoint(const engine::Handle<game::Foot>& f) {
    return f ? f->GetExternalConnectingJoint() : nullptr;
  }
  static engine::HingeJoint2D* HandJoint(const engine::Handle<game::Palm>& p) {
    return p ? p->GetExternalConnectingJoint() : nullptr;
  }
  // Whether the joint is on and holds `body`.
  static bool Holds(engine::HingeJoint2D* j, engine::Rigidbody2D* body) {
    return j && j->enabled() && j->connectedBody() == body;
  }
  static bool Off(engine::HingeJoint2D* j) { return j && !j->enabled() && !j->connectedBody(); }
  static bool AllOff(game::Ragdoll2D& r) {
    return Off(FootJoint(r.leftFoot)) && Off(FootJoint(r.rightFoot)) && Off(HandJoint(r.leftPalm)) &&
           Off(HandJoint(r.rightPalm));
  }
  template <class T>
  static bool Balancing(const engine::Handle<T>& part) {
    return part && part->balance && part->balance->enabled();
  }
  void Break(const engine::Handle<engine::HingeJoint2D>& j) {
    physics->Flush();
    physics->BreakJoint(*j.Get());
  }
};

}  // namespace vehicletest
