// A chair, flipped by mirroring itself.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "game/ui/SelectionCapabilities.h"

namespace game {

class Chair : public engine::Component, public IFlippable {
 public:
  static void DeclareFields(engine::Fields<Chair>&) {}

  void Flip() override;
};

}  // namespace game
