// Direct dragging: a press over the object's own collider grabs it, and it then moves with the
// pointer, keeping its offset from the pointer and its depth. Blades and buzzsaws use it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace game {

class Draggable : public engine::Component {
 public:
  engine::Event<> OnPiked;
  engine::Event<> OnDropped;

  // Layers whose colliders under the pointer let the grab happen.
  engine::LayerMask selectableMask = engine::LayerMask::DefaultRaycastLayers();
  // Own position minus the pointer's world point at the grab (x and y only).
  engine::Vec3 mousePositionOffset{};
  // The own object while it is grabbed.
  engine::Handle<engine::GameObject> dragged;

  static void DeclareFields(engine::Fields<Draggable>& f);

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 protected:
  void Awake() override;

 private:
  engine::Vec3 PointerWorldPoint() const;
};

}  // namespace game
