/*
 * Gives the pick-up's value to the first collector that enters on a target layer, then destroys
 * the object.
 */
#include "game/level/Collectable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/level/ICollector.h"

namespace game {

REGISTER_COMPONENT(Collectable)

void Collectable::OnTriggerEnter2D(engine::Collider2D& other) {
  if (collected_) return;
  engine::GameObject& o = other.gameObject();
  if (!targetLayer.Contains(o.layer())) return;
  ICollector* collector = o.GetComponent<ICollector>();
  if (!collector) return;
  // Set before Collect runs, so an entry arriving during that call is already refused.
  collected_ = true;
  collector->Collect(value);
  engine::Destroy(&gameObject());
}

}  // namespace game
