/*
 * Sets the decal's draw order and picks its small random offset, drawn anew on each call to
 * GetRadius.
 */
#include "game/ragdoll/BodyDemage.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace game {

REGISTER_COMPONENT(BodyDemage)

void BodyDemage::SetSortingOrder(int sorting) {
  if (engine::SpriteRenderer* s = sr.Get()) s->sortingOrder = sorting;
}

float BodyDemage::GetRadius() const { return engine::Random::Global().Range(0.0f, 0.02f); }

}  // namespace game
