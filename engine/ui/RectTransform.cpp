/*
 * Works out where an element's pivot sits from its anchors and its parent's box, and writes that
 * to the Transform as the local position. Setters change the fields first and then run
 * ApplyLayout, which also folds moves made directly on the Transform back into `anchoredPosition`.
 * It tells the two apart by the position it wrote last. Sizes are not stored but derived up the
 * parent chain on each request.
 */
#include "engine/ui/RectTransform.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutChanges.h"

namespace engine::ui {

namespace {

RectTransform* ParentRectTransform(const RectTransform& rt) {
  Transform* p = rt.transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::Awake() {
  layout_changes::NoteStructure();
  ApplyLayout(false);
}
void RectTransform::OnEnable() { layout_changes::NoteStructure(); }
void RectTransform::OnDisable() { layout_changes::NoteStructure(); }
void RectTransform::OnDestroy() { layout_changes::NoteStructure(); }

RectTransform::LayoutState RectTransform::layoutState() const {
  // Six vectors, three position floats and the flag fill the 16 slots exactly, so another field
  // here needs a longer LayoutState.
  LayoutState s{};
  size_t i = 0;
  auto put = [&](float v) { s[i++] = std::bit_cast<uint32_t>(v); };
  for (Vec2 v : {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, written_}) {
    put(v.x);
    put(v.y);
  }
  Vec3 local = transform().localPosition();
  put(local.x);
  put(local.y);
  put(local.z);
  s[i] = hasWritten_ ? 1 : 0;
  return s;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  ApplyLayout();
}

void RectTransform::SetPivot(Vec2 p) {
  pivot = p;
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  ApplyLayout(false);  // the children sit relative to the pivot, which keeps its place in them
}

void RectTransform::SetSizeDelta(Vec2 s) {
  sizeDelta = s;
  ApplyLayout();
}

void RectTransform::SetSize(Vec2 size) {
  Rect parent = parentRect();
  Vec2 span{(anchorMax.x - anchorMin.x) * parent.width, (anchorMax.y - anchorMin.y) * parent.height};
  // With anchors 0 and 1 in a parent 300 wide, a size of 100 gives a `sizeDelta` of -200.
  SetSizeDelta(size - span);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Margins of 10 left and 30 right in a parent 200 wide, pivot 0.5: `sizeDelta` is -40 and the
  // position -10, so the box is 160 wide and runs from 10 to 170.
  sizeDelta = {-(left + right), -(bottom + top)};
  // With stretched anchors the pivot sits at the same fraction of the margins' span.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
  ApplyLayout();
}

Rect RectTransform::parentRect() const {
  RectTransform* p = ParentRectTransform(*this);
  // This climbs through rect() to the topmost element, so its cost grows with depth; RectIn avoids
  // that when the parent's box is known.
  return p ? p->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  Vec2 size{(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout(bool recurse) {
  Canvas* canvas = GetComponent<Canvas>();
  bool placedByCanvas = canvas && canvas->isRootCanvas();
  if (!placedByCanvas) {
    Vec3 current = transform().localPosition();
    bool changed = !hasWritten_;
    // If the layout wrote x = 10 and the Transform now says 25, the anchored position gains 15.
    // Before the first write there is nothing to compare with, so the Transform's starting
    // position is overwritten instead of being taken as a move.
    if (hasWritten_ && (current.x != written_.x || current.y != written_.y)) {
      anchoredPosition += Vec2{current.x - written_.x, current.y - written_.y};
      changed = true;
    }
    Rect parent = parentRect();
    Vec2 refMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 refMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 pivotPos{refMin.x + (refMax.x - refMin.x) * pivot.x + anchoredPosition.x,
                  refMin.y + (refMax.y - refMin.y) * pivot.y + anchoredPosition.y};
    if (current.x != pivotPos.x || current.y != pivotPos.y) {
      transform().SetLocalPosition({pivotPos.x, pivotPos.y, current.z});
      changed = true;
    }
    // After a move the Transform may already hold the right position, yet the recorded one is new
    // and still counts as a change.
    if (written_.x != pivotPos.x || written_.y != pivotPos.y) changed = true;
    if (changed) layout_changes::NoteWrite();
    written_ = pivotPos;
    hasWritten_ = true;
  }
  if (!recurse) return;
  for (Transform* child : transform().children()) {
    // A child without a RectTransform ends the walk, so elements beneath it are not reached.
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->ApplyLayout(true);
  }
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  out[0] = transform().TransformPoint({r.x, r.y, 0});
  out[1] = transform().TransformPoint({r.x, r.y + r.height, 0});
  out[2] = transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = transform().TransformPoint({r.x + r.width, r.y, 0});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  Vec3 p = transform().InverseTransformPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const Rect& box) const {
  // A box scaled to nothing along an axis cannot be hit (and has no inverse).
  Vec3 s = transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return box.Contains(ScreenToLocal(screen));
}

}  // namespace engine::ui
