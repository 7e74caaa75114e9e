// What the interface tells its elements about a pointer, and the handler interfaces an
// element implements to hear it. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The mouse is one pointer with this id; touches use their own ids (0 and up).
inline constexpr int kMousePointerId = -1;

// In the engine's namespace, where the core already names it.
struct PointerEventData {
  int pointerId = kMousePointerId;
  Vec2 position;       // now
  Vec2 delta;          // since the last event of this pointer
  Vec2 pressPosition;  // where it went down
  Handle<GameObject> pointerEnter;    // the element under the pointer
  Handle<GameObject> pointerPress;    // the element that took the press; gets the release
  Handle<GameObject> rawPointerPress; // what was hit at the press, handler or not
  Handle<GameObject> pointerDrag;     // the element being dragged
  bool eligibleForClick = false;
  // A press handler clears this to start dragging on the first move (sliders).
  bool useDragThreshold = true;
  bool dragging = false;
  bool pressed = false;
  int clickCount = 0;

  // An element that has fully handled the event marks it, so callers can tell.
  void Use() { used = true; }
  bool used = false;
};

}  // namespace engine

namespace engine::ui {

// Each handler is called on every enabled component of the receiving object that implements
// it. The receiver is the first object, from the hit element up through its parents, that
// has such a component.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Reaches the element that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Pressed and released over the same element, without dragging away in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
// The mouse wheel over the element, in steps (y up is away from the user).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e, Vec2 wheel) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
