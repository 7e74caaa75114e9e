// Particles against the physics host's colliders, for scenes without a collision world of
// their own: the first solid collider crossed on the mask's layers.
#pragma once

#include "engine/render/ParticleCollisionWorld.h"

namespace engine {

class Physics2D;

bool PhysicsLineCast(Physics2D& physics, Vec2 from, Vec2 to, LayerMask mask, ParticleHit& hit);

}  // namespace engine
