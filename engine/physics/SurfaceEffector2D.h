// A conveyor's surface: bodies touching the colliders of this object are carried along their
// surface at `speed` (metres per second; positive runs clockwise round the collider, so to the
// right along a top face), as far as friction allows.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class SurfaceEffector2D : public Component {
 public:
  float speed = 1;

  static void DeclareFields(Fields<SurfaceEffector2D>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Claim(bool on);
};

}  // namespace engine
