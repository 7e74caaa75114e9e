/*
 * Scales a canvas to the window and runs the layout pass over its tree. A screen size arrives in
 * Awake, in OnEnable or through SetScreenSize; ApplyScale turns it into a scale factor and, on a
 * root canvas, sets the canvas' own box and calls RebuildLayout. LayoutSubtree records what it
 * meets in laidOut_, in walk order. A later RebuildLayout walks the tree against that record and
 * returns early if all of it matches and the last pass was settled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Canvas::Awake() {
  layout_changes::NoteStructure();
  // ApplyScale writes to this component and rectTransform() dereferences it, so it has to exist
  // first.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (UISystem* ui = UISystem::Of(scene())) screenSize_ = ui->screenSize();
  ApplyScale();
}

void Canvas::OnEnable() {
  layout_changes::NoteStructure();
  if (UISystem* ui = UISystem::Of(scene())) {
    ui->Register(*this);
    SetScreenSize(ui->screenSize());
  }
}

void Canvas::OnDestroy() { layout_changes::NoteStructure(); }

void Canvas::OnDisable() {
  layout_changes::NoteStructure();
  if (UISystem* ui = UISystem::Of(scene())) ui->Unregister(*this);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

Vec2 Canvas::size() const { return screenSize_ / scaleFactor_; }

void Canvas::SetScreenSize(Vec2 pixels) {
  // An empty size is ignored and the last usable one stays in force.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  screenSize_ = pixels;
  ApplyScale();
}

void Canvas::ApplyScale() {
  if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    // A 1280x1024 window against 1920x1080 gives min(0.667, 0.948) = 0.667, so size() becomes
    // 1920x1536 and the spare length goes to the height.
    scaleFactor_ = std::min(screenSize_.x / referenceResolution.x, screenSize_.y / referenceResolution.y);
  }
  // Written as a negation so that NaN falls back to 1 too.
  if (!(scaleFactor_ > 0)) scaleFactor_ = 1;
  if (!isRootCanvas()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // With both anchors on one point, sizeDelta below is the box's whole size and not an offset from
  // the parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = size();
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  transform().SetLocalScale({scaleFactor_, scaleFactor_, 1});
  RebuildLayout();
}

void Canvas::RebuildLayout() {
  if (settled_ && LaidOutAsLeft()) return;
  // Read before the pass, so that what the pass itself changes shows as a difference at the end. A
  // pass that moved something leaves settled_ false and the next call runs again; the first pass
  // that moves nothing settles the canvas.
  uint64_t structure = layout_changes::structureCount, writes = layout_changes::writeCount;
  laidOut_.clear();
  bool active = gameObject().activeInHierarchy();
  if (active) LayoutSubtree(transform());
  laidOutParentBox_ = ParentBoxBits();
  laidOutStructure_ = structure;
  settled_ = active && layout_changes::writeCount == writes && layout_changes::structureCount == structure;
}

// The pass proper: each object's element placed from its anchors, then its group arranging its
// children, then the children in order; inactive ones are passed over with what is below them.
void Canvas::LayoutSubtree(Transform& t) {
  GameObject& o = t.gameObject();
  RectTransform* rt = o.GetComponent<RectTransform>();
  // The object's own box comes first because Arrange reads it to place the children.
  if (rt) rt->ApplyLayout(false);
  LayoutGroup* group = o.GetComponent<LayoutGroup>();
  if (group && group->enabled()) group->Arrange();
  // Nothing below changes this object again in the pass, so what it has now is what it is left with.
  laidOut_.push_back({&t, true, rt != nullptr, group != nullptr, rt,
                      rt ? rt->layoutState() : RectTransform::LayoutState{}, group,
                      group ? group->layoutState() : LayoutGroup::LayoutState{}});
  for (Transform* child : t.children()) {
    if (child->gameObject().activeSelf()) LayoutSubtree(*child);
    else laidOut_.push_back({child, false, false, false, nullptr, {}, nullptr, {}});
  }
}

std::array<uint32_t, 4> Canvas::ParentBoxBits() const {
  auto* rt = GetComponent<RectTransform>();
  Rect r = rt ? rt->parentRect() : Rect{};
  return {std::bit_cast<uint32_t>(r.x), std::bit_cast<uint32_t>(r.y), std::bit_cast<uint32_t>(r.width),
          std::bit_cast<uint32_t>(r.height)};
}

bool Canvas::LaidOutAsLeft() const {
  // The counter is shared by all canvases, so a structure change in one also makes the others run
  // their pass again.
  if (layout_changes::structureCount != laidOutStructure_ || !gameObject().activeInHierarchy()) return false;
  if (ParentBoxBits() != laidOutParentBox_) return false;
  size_t next = 0;
  // Entries left over mean the pass met objects that the walk no longer finds, so the count has to
  // match too.
  return SubtreeAsLeft(transform(), next) && next == laidOut_.size();
}

// Walks the objects as the pass would, matching each against what the pass met, without
// looking anything up.
bool Canvas::SubtreeAsLeft(const Transform& t, size_t& next) const {
  if (next >= laidOut_.size()) return false;
  const LaidOut& was = laidOut_[next++];
  // The recorded transform is compared by address and not dereferenced, since its object may be
  // gone by now.
  if (was.transform != &t || !was.active) return false;
  if (was.hadRect) {
    RectTransform* rt = was.rectTransform.Get();
    if (!rt || rt->layoutState() != was.rectState) return false;
  }
  if (was.hadGroup) {
    LayoutGroup* group = was.group.Get();
    if (!group || group->layoutState() != was.groupState) return false;
  }
  for (const Transform* child : t.children()) {
    if (child->gameObject().activeSelf()) {
      if (!SubtreeAsLeft(*child, next)) return false;
    } else {
      if (next >= laidOut_.size() || laidOut_[next].transform != child || laidOut_[next].active) return false;
      ++next;
    }
  }
  return true;
}

}  // namespace engine::ui
