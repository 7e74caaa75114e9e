// A pie: what hits a body part with it leaves a pie smear instead of a wound.
#pragma once

#include "game/ragdoll/DemageTaker.h"

namespace game {

class Pie : public DemageTaker {
 public:
  static void DeclareFields(engine::Fields<Pie>& f) { f.Inherit<DemageTaker>(); }
};

}  // namespace game
