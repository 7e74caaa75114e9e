// The sharp end of an arrow: a trigger that tells the arrow what it went into. A body part is
// reported as such; anything else solid on the mask as the body it moves with, or with no
// body for a fixed wall or floor, so the arrow can stick there too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class DestructibleBodyPart;

class PenetratingTip : public engine::Component {
 public:
  engine::Event<DestructibleBodyPart*, engine::Collider2D*> OnTipTriggeredDestructibleBodyPart;
  // The body is none for a collider that belongs to no body (the level's walls and floors).
  engine::Event<engine::Rigidbody2D*, engine::Collider2D*> OnTipTriggeredRigidBody;
  engine::LayerMask demageMask;

  static void DeclareFields(engine::Fields<PenetratingTip>& f);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
