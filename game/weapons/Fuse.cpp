#include "game/weapons/Fuse.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/Explosive.h"

namespace game {

REGISTER_COMPONENT(Fuse)

void Fuse::Update() {
  if (burnt >= fuseTime) return;
  burnt += time().deltaTime;
  if (burnt < fuseTime) return;
  // A plain hit is what sets an explosive off.
  if (Explosive* charge = GetComponent<Explosive>()) charge->TakeImpactDemage(transform().position(), {}, 0);
}

}  // namespace game
