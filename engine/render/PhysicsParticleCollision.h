// Particles against the physics host's colliders, for scenes without a collision world of
// their own: the first solid collider crossed on the mask's layers.
#pragma once

#include "engine/render/ParticleCollisionWorld.h"

namespace engine {

class Physics2D;
class SolidSet;

bool PhysicsLineCast(Physics2D& physics, Vec2 from, Vec2 to, LayerMask mask, ParticleHit& hit);
// The same for a segment among solids gathered for a whole system at once.
bool PhysicsLineCast(Physics2D& physics, const SolidSet& solids, Vec2 from, Vec2 to, ParticleHit& hit);

}  // namespace engine
