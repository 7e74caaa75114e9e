// A conveyor belt: its surface carries what lies on it at `speed`, its drawn loop scrolls and
// its wheels turn with it, and it hums while it runs. Flipping runs it the other way.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/LineRenderer.h"
#include "game/ragdoll/SpawnableObject.h"
#include "game/ui/SelectionCapabilities.h"

namespace game {

class ConveyorBelt : public SpawnableObject, public IFlippable {
 public:
  static constexpr const char* kDirection = "_Direction";

  // World units per second along the surface; the sign is the direction (positive: right).
  float speed = 10;
  engine::Handle<engine::SurfaceEffector2D> surfaceEffector;
  engine::Handle<engine::LineRenderer> lineRenderer;
  float loopSpeedFactor = 1.5f;
  float wheelSpeedMultiplyer = 1;
  engine::Handle<engine::GameObject> leftWheel, rightWheel;
  // The line's own material, so belts scroll on their own.
  engine::Material* material = nullptr;
  engine::Handle<engine::AudioSource> audioSource;
  bool isRunning = false;

  static void DeclareFields(engine::Fields<ConveyorBelt>& f);

  void Flip() override { speed = -speed; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Surface speed and loop scrolling from `speed`; a flip shows from the next frame.
  void ApplySpeed();
};

}  // namespace game
