// The camera the game steers: a position (its object), a zoom and a shake. The scene camera
// takes the pose of the live virtual camera (the enabled one of highest priority) every frame.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// Perlin-noise shake on the virtual camera's object. `amplitudeGain` is the strength the game
// sets (0 still); `frequencyGain` speeds the wobble up.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 0;
  float frequencyGain = 1;
  float amplitude = 0.06f;  // world units of sway per unit of gain, at an orthographic size of 5
  float frequency = 6;      // noise cycles per second at a frequency gain of 1
  float seed = 0;

  // The offset at game time `t` for a view of half height `orthoSize`.
  Vec3 Offset(float t, float orthoSize) const;

  static void DeclareFields(Fields<CameraNoise>& f);
};

class VirtualCamera : public Component {
 public:
  float orthographicSize = 5;
  int priority = 10;
  Handle<GameObject> follow;  // when set, the virtual camera sits on this object's x and y

  CameraNoise* noise() const { return GetComponent<CameraNoise>(); }
  // The enabled virtual camera of highest priority (the first of equals); nullptr if none.
  static VirtualCamera* Live(const Scene& scene);
  // The same choice among `cameras`, given in the scene's order.
  static VirtualCamera* LiveOf(const std::vector<VirtualCamera*>& cameras);

  static void DeclareFields(Fields<VirtualCamera>& f);
};

}  // namespace engine
