// A vehicle's wheel: a tap on it selects the vehicle, its drag is relayed to the vehicle, and
// when it starts touching something that takes damage it grinds it by its spin.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/ISpawnable.h"
#include "game/ragdoll/SpawnableObject.h"

namespace game {

class DraggableRigidBody;

class Wheel : public engine::Component, public ISpawnableSubpart {
 public:
  engine::Event<> OnPicked;
  engine::Event<> OnDropped;
  engine::Handle<SpawnableObject> parentSpawnable;
  std::vector<engine::AudioClipPtr> hitSounds;  // a very fast spinning hit
  engine::Handle<engine::Rigidbody2D> rb;
  engine::Handle<DraggableRigidBody> drb;

  // Above this spin (degrees per second) a hit also sounds.
  static constexpr float kLoudSpin = 10000;
  // Damage per degree per second of spin and second of step; less than kMinDemage is nothing.
  static constexpr float kSpinDemageFactor = 0.5f;
  static constexpr float kMinDemage = 2;

  static void DeclareFields(engine::Fields<Wheel>& f);

  engine::GameObject* GetMainGameObject() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
