// A pick-up: a collector of the target layers touching it takes its value and it goes.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Layers.h"
#include "game/level/LevelObject.h"

namespace game {

class Collectable : public LevelObject {
 public:
  int value = 1;
  engine::LayerMask targetLayer;

  static void DeclareFields(engine::Fields<Collectable>& f) {
    f.Add("value", &Collectable::value).Add("targetLayer", &Collectable::targetLayer);
  }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // Two colliders of one collector may enter in the same step: the value is given once.
  bool collected_ = false;
};

}  // namespace game
