// The collector of a level's pick-ups: their coins go to the counter and to the stored balance.
#pragma once

#include "engine/content/Codecs.h"
#include "game/level/ICollector.h"
#include "game/level/LevelObject.h"

namespace game {

class Player : public LevelObject, public ICollector {
 public:
  static void DeclareFields(engine::Fields<Player>&) {}

  void Collect(int value) override;
};

}  // namespace game
