// A headless scene for weapon tests: the ragdoll scene (real content, managers, sound on a
// recording backend) with a weapons channel, a spawn container, and helpers to place guns,
// targets and stand-in damage takers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/ragdoll/BodyDemage.h"
#include "game/ragdoll/DemageTaker.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Weapon.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace weapontest {

// Records every damage call it takes.
class DemageRecorder : public game::DemageTaker {
 public:
  struct Call {
    std::string kind;  // "impact", "sender", "continuous"
    engine::Vec3 point, normal;
    float demage = 0;
    engine::GameObject* sender = nullptr;
  };
  std::vector<Call> calls;
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 n, float d) override { calls.push_back({"impact", p, n, d}); }
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 n, float d, engine::GameObject* s) override {
    calls.push_back({"sender", p, n, d, s});
  }
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 n, float d) override { calls.push_back({"continuous", p, n, d}); }
};

class WeaponTest : public ragdolltest::RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    for (const std::string& e : content_->errors()) ASSERT_EQ(e.find("weapons/"), std::string::npos) << e;
    scene.BeginBatch();
    engine::GameObject* weapons = scene.CreateObject("Weapons", &sound->transform());
    sound->weaponsAudioSource = weapons->AddComponent<engine::AudioSource>();
    engine::GameObject* container = scene.CreateObject("Spawned");
    spawn->spawnedContainer = container;
    scene.EndBatch({weapons, container});
  }

  // A placed template, turned to `angle` degrees.
  template <class T>
  T* Place(const char* id, engine::Vec3 at, float angle = 0) {
    engine::GameObject* o = content_->templates().InstantiateAt(id, spawn->GetSpawnContainer() ? &spawn->GetSpawnContainer()->transform() : nullptr, at, engine::Vec3{0, 0, angle});
    return o ? o->GetComponent<T>() : nullptr;
  }

  // A static box on `layer` centred at `centre`, optionally with a damage recorder.
  engine::GameObject* Box(engine::Vec2 centre, engine::Vec2 size, int layer = 0, DemageRecorder** recorder = nullptr) {
    scene.BeginBatch();
    engine::GameObject* o = scene.CreateObject("Target");
    o->SetLayer(layer);
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    DemageRecorder* r = o->AddComponent<DemageRecorder>();
    if (recorder) *recorder = r;
    scene.EndBatch({o});
    return o;
  }

  // A doll standing on a floor at `x`, settled.
  game::Ragdoll2D* StandingDoll(float x) {
    AddFloor();
    game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {x, 0.005f, 0});
    Frames(2);
    return doll;
  }
  static float TotalHealth(game::Ragdoll2D& doll) {
    float sum = 0;
    for (auto* part : doll.GetComponentsInChildren<game::DestructibleBodyPart>()) sum += part->health;
    return sum;
  }
  // The wound marks showing on the doll.
  static std::vector<engine::Vec3> Wounds(game::Ragdoll2D& doll) {
    std::vector<engine::Vec3> out;
    for (auto* part : doll.GetComponentsInChildren<game::DestructibleBodyPart>()) {
      for (auto& d : part->bodyDemageList) {
        if (d && d->gameObject().activeInHierarchy()) out.push_back(d->transform().position());
      }
    }
    return out;
  }
  static float ChestHeight(game::Ragdoll2D& doll) { return doll.transform().Find("Torso")->position().y; }

  std::vector<game::Projectile*> Projectiles() { return scene.FindObjectsOfType<game::Projectile>(); }

  // Plays with the clip's name, in order.
  int PlayCount(const std::string& clip) const {
    int n = 0;
    for (auto& c : Played()) n += c == clip ? 1 : 0;
    return n;
  }
};

}  // namespace weapontest
