// The outline of the area the camera may show in a level.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/level/BoxBounds.h"
#include "game/level/LevelObject.h"

namespace game {

class Confiner : public LevelObject {
 public:
  engine::Handle<engine::PolygonCollider2D> pCollider;

  static void DeclareFields(engine::Fields<Confiner>& f) { f.Add("pCollider", &Confiner::pCollider); }

  // Centred on the object's position (not the outline's centre); rotation is ignored.
  BoxBounds GetBoxBounds() const;
};

}  // namespace game
