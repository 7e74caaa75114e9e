// Gives the scene's colliders their pointer calls (OnMouseDown, OnMouseDrag, OnMouseUp) from
// the primary pointer, the left mouse button or the first finger, once a frame: press when it
// goes down, drag every frame it stays down, release when it comes up.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace game {

class PointerColliderRelay : public engine::Component {
 public:
  // The scene's relay, made on an object of its own when there is none.
  static PointerColliderRelay* Ensure(engine::Scene& scene);


 protected:
  void Update() override;

 private:
  bool down_ = false;
};

}  // namespace game
