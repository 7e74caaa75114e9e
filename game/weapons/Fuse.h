// A timed fuse: sets off the explosive on its object `fuseTime` seconds after it is made, so
// a launcher's grenade that bounces clear of everyone still goes off.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Fuse : public engine::Component {
 public:
  float fuseTime = 2;  // seconds
  float burnt = 0;

  static void DeclareFields(engine::Fields<Fuse>& f) { f.Add("fuseTime", &Fuse::fuseTime); }

 protected:
  void Update() override;
};

}  // namespace game
