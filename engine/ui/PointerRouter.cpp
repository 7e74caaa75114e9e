/*
 * Turns pointer positions into handler calls, keeping one PointerEventData per pointer id. Down,
 * Move, Scroll and Up refresh that record through Data and ask hit_ what lies under the point.
 * Down chooses the press and drag receivers, Move drives the drag, and Up sends release, click and
 * end of drag before clearing them. Press, click, drag and scroll receivers are searched upwards
 * from the hit object, so a parent may get the call.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/ui/ExecuteEvents.h"

namespace engine::ui {

PointerEventData& PointerRouter::Data(int id, Vec2 position) {
  auto [it, added] = pointers_.try_emplace(id);
  PointerEventData& e = it->second;
  // A pointer seen for the first time starts at the given position, so its first delta is zero.
  if (added) {
    e.pointerId = id;
    e.position = position;
  }
  e.delta = position - e.position;
  e.position = position;
  e.used = false;
  return e;
}

const PointerEventData* PointerRouter::Find(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool PointerRouter::IsPressed(int id) const {
  const PointerEventData* e = Find(id);
  return e && e->pressed;
}

void PointerRouter::UpdateHover(PointerEventData& e, GameObject* over) {
  // The old and new chains run from the hit object up to the root. Going from one button to its
  // sibling, the first is left, the second entered, and their common parent is in both lists.
  std::vector<Handle<GameObject>>& old = hovered_[e.pointerId];
  std::vector<GameObject*> now;
  for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent()) now.push_back(&t->gameObject());

  // Objects that stay under the pointer (the shared parents) hear nothing.
  std::vector<GameObject*> left;
  for (auto& h : old) {
    GameObject* o = h.Get();
    if (o && std::find(now.begin(), now.end(), o) == now.end()) left.push_back(o);
  }
  std::vector<GameObject*> entered;
  for (GameObject* o : now) {
    bool was = std::any_of(old.begin(), old.end(), [o](const Handle<GameObject>& h) { return h.Get() == o; });
    if (!was) entered.push_back(o);
  }
  old.clear();
  for (GameObject* o : now) old.emplace_back(o);
  e.pointerEnter = over;

  // Handles are used because a handler may destroy an object further down the list; Execute does
  // nothing for null.
  std::vector<Handle<GameObject>> leftHandles(left.begin(), left.end());
  for (auto& h : leftHandles) Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
  // Outermost first, as the pointer crosses the parent's edge before the child's.
  std::vector<Handle<GameObject>> enteredHandles(entered.rbegin(), entered.rend());
  for (auto& h : enteredHandles) Execute<IPointerEnterHandler>(h.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
}

const PointerEventData& PointerRouter::Down(int id, Vec2 position) {
  if (IsPressed(id)) Up(id, position);  // a press without its release: finish the old one
  PointerEventData& e = Data(id, position);
  GameObject* over = hit_(position);
  UpdateHover(e, over);

  // Set before the handlers run: OnPointerDown may clear useDragThreshold, and a later reset would
  // undo that.
  e.pressed = true;
  e.pressPosition = position;
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.rawPointerPress = over;
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An element that only clicks still takes the press, so its release and click reach it.
  if (!press) press = GetEventHandler<IPointerClickHandler>(over);
  e.pointerPress = press;
  e.clickCount = 1;
  // Looked up apart from the press, so a button inside a scrolled list can take the press while
  // the list takes the drag.
  e.pointerDrag = GetEventHandler<IDragHandler>(over);
  return e;
}

void PointerRouter::ProcessDrag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging) {
    // With a threshold of 10, a move of (6, 8) from the press has length 10 and starts the drag.
    // Once dragging, the distance is not checked again.
    bool far = (e.position - e.pressPosition).Length() >= dragThreshold;
    if (e.useDragThreshold && !far) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // A drag taken by another element (a list scrolled from one of its buttons) ends the press.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
  }
  // Fetched again because the handlers above may have removed the object. The move that starts a
  // drag also delivers its first OnDrag.
  if (GameObject* d = e.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

const PointerEventData& PointerRouter::Move(int id, Vec2 position) {
  PointerEventData& e = Data(id, position);
  UpdateHover(e, hit_(position));
  if (e.pressed) ProcessDrag(e);
  return e;
}

const PointerEventData& PointerRouter::Scroll(int id, Vec2 position, Vec2 wheel) {
  PointerEventData& e = Data(id, position);
  GameObject* over = hit_(position);
  UpdateHover(e, over);
  ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(e, wheel); });
  return e;
}

const PointerEventData& PointerRouter::Up(int id, Vec2 position) {
  PointerEventData& e = Data(id, position);
  GameObject* over = hit_(position);
  if (e.pressed) {
    // Cleared before the calls, so IsPressed is already false inside the handlers.
    e.pressed = false;
    Handle<GameObject> press = e.pointerPress;
    Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    // The release must find the same click receiver that took the press. A drag by that element
    // itself leaves the click possible; one taken by another object has cleared it.
    if (press && press.Get() == clickTarget && e.eligibleForClick) {
      Execute<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) {
      Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
  }
  // The mouse keeps its record and goes on hovering after a release.
  if (id == kMousePointerId) {
    UpdateHover(e, over);
    return e;
  }
  // A lifted finger is no longer over anything.
  UpdateHover(e, nullptr);
  // Copied because the erase destroys the record e refers to. The returned reference holds this
  // pointer's data only until the next touch is released.
  released_ = e;
  pointers_.erase(id);
  hovered_.erase(id);
  return released_;
}

}  // namespace engine::ui

