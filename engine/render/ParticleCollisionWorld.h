// What particles collide against: a line cast through the scene's colliders. The physics host
// answers it; tests can stand a simple one in. Found on the scene as a system.
#pragma once


#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;

struct ParticleHit {
  Vec2 point;
  Vec2 normal;
  GameObject* object = nullptr;    // the collider's object
  Component* collider = nullptr;
};

class ParticleCollisionWorld : public SceneSystem {
 public:
  // The first collider on a layer of `layerMask` crossed going from `from` to `to`.
  virtual bool LineCast(Vec2 from, Vec2 to, LayerMask layerMask, ParticleHit& hit) = 0;
};

}  // namespace engine
