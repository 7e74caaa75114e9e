// Turns presses, moves and releases of each pointer into the handler calls of the elements
// under it: enter and exit as the element under the pointer changes; the press to the
// top-most element that takes input; the release to the element that took the press; a
// click when the release lands on that same element; begin-drag, drag and end-drag to the
// element that handles dragging once the pointer has moved far enough.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerRouter {
 public:
  // The top-most element that takes input at a screen point, or none.
  using HitTest = std::function<GameObject*(Vec2)>;
  explicit PointerRouter(HitTest hit) : hit_(std::move(hit)) {}

  // Screen pixels a pressed pointer must travel before a drag begins.
  float dragThreshold = 10;

  // Each returns the pointer's event data after the call (whether an element used it).
  const PointerEventData& Down(int id, Vec2 position);
  const PointerEventData& Move(int id, Vec2 position);
  const PointerEventData& Up(int id, Vec2 position);
  // The mouse wheel, to the element under the point that scrolls.
  const PointerEventData& Scroll(int id, Vec2 position, Vec2 wheel);

  // Known pointers: the mouse once it has moved, touches while they are down.
  const PointerEventData* Find(int id) const;
  bool IsPressed(int id) const;

 private:
  PointerEventData& Data(int id, Vec2 position);
  void UpdateHover(PointerEventData& e, GameObject* over);
  void ProcessDrag(PointerEventData& e);

  HitTest hit_;
  std::map<int, PointerEventData> pointers_;
  // The objects the pointer is over, from the element up through its parents.
  std::map<int, std::vector<Handle<GameObject>>> hovered_;
  PointerEventData released_;  // what Up returns for a touch that is gone
};

}  // namespace engine::ui
