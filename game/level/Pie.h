// A pie: a breakable like any other, but a body part it hits takes a pie smear instead of a
// wound.
#pragma once

#include "game/level/DestructibleObject.h"

namespace game {

class Pie : public DestructibleObject {
 public:
  static void DeclareFields(engine::Fields<Pie>& f) { f.Inherit<DestructibleObject>(); }
};

}  // namespace game
