// The level's exit: an object of the target layers arriving in its trigger wins the level.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Layers.h"
#include "game/level/LevelObject.h"

namespace game {

class ExitTrigger : public LevelObject {
 public:
  engine::LayerMask targetLayer;

  static void DeclareFields(engine::Fields<ExitTrigger>& f) { f.Add("targetLayer", &ExitTrigger::targetLayer); }

  // Every arrival reports the win again; the game only takes the first while playing.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
