/*
 * Places the active children of an element in a row, column or grid. Arrange first measures the
 * whole block, then, with fitContent, resizes its own box to suit, and only then aligns the block
 * and hands each child to Place. Both resizing and placing report real changes through NoteWrite,
 * which the canvas uses to decide whether another pass is needed. layoutState gives the canvas the
 * settings to compare.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutChanges.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// 0, 0.5 or 1 along x and y for the alignment.
Vec2 AlignmentFraction(TextAnchor a) {
  // Reads the enum as rows of three, left to right from the top row down: value 5 gives x = 2 *
  // 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// Puts the child's upper-left corner at `corner` (in the parent's units, relative to the
// parent's pivot) with the given size.
void Place(RectTransform& child, const Rect& parent, Vec2 corner, Vec2 size) {
  // The child is pinned to the parent's upper-left corner and positioned by its pivot. A 100x40
  // child with a centred pivot and its corner at (10, -10) has the pivot at (60, -30).
  Vec2 anchorRef{parent.x, parent.y + parent.height};
  Vec2 pivotPos{corner.x + child.pivot.x * size.x, corner.y - (1 - child.pivot.y) * size.y};
  Vec2 anchored = pivotPos - anchorRef;
  const Vec2 corner01{0, 1};
  // Only a real difference is noted; noting each call would keep the canvas from ever settling.
  if (child.anchorMin != corner01 || child.anchorMax != corner01 || child.sizeDelta != size ||
      child.anchoredPosition != anchored) {
    layout_changes::NoteWrite();
  }
  child.anchorMin = child.anchorMax = corner01;
  child.sizeDelta = size;
  child.anchoredPosition = anchored;
  child.ApplyLayout(false);
}

}  // namespace

void LayoutGroup::OnEnable() { layout_changes::NoteStructure(); }
void LayoutGroup::OnDisable() { layout_changes::NoteStructure(); }

LayoutGroup::LayoutState LayoutGroup::layoutState() const {
  // Eight floats and six integers fill the 14 words exactly. A new setting that Arrange reads
  // needs a word here and a larger LayoutState, or the canvas would not notice it changing.
  LayoutState s{};
  size_t i = 0;
  auto put = [&](float v) { s[i++] = std::bit_cast<uint32_t>(v); };
  for (float v : {paddingLeft, paddingRight, paddingTop, paddingBottom, spacing.x, spacing.y, cellSize.x, cellSize.y}) {
    put(v);
  }
  s[i++] = static_cast<uint32_t>(kind);
  s[i++] = static_cast<uint32_t>(columns);
  s[i++] = static_cast<uint32_t>(childAlignment);
  s[i++] = expandCross ? 1 : 0;
  s[i++] = fitContent ? 1 : 0;
  s[i++] = enabled() ? 1 : 0;
  return s;
}

void LayoutGroup::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> items;
  for (Transform* t : transform().children()) {
    // Inactive children, and those without a RectTransform, take no slot.
    if (!t->gameObject().activeSelf()) continue;
    if (auto* rt = t->gameObject().GetComponent<RectTransform>()) items.push_back(rt);
  }

  Rect box = self->rect();
  float innerW = box.width - paddingLeft - paddingRight;
  float innerH = box.height - paddingTop - paddingBottom;
  Vec2 align = AlignmentFraction(childAlignment);

  std::vector<Vec2> sizes;
  int cols = 1, rows = 1;
  Vec2 content{0, 0};
  if (kind == LayoutKind::Grid) {
    // One spacing is added because the last column has no gap after it: 320 wide with cells of 100
    // and spacing 10 gives 330 / 110 = 3. At least one column is kept, as cols is a divisor below.
    cols = columns > 0 ? columns
                       : std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x))));
    // Rounds up, so 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
    rows = items.empty() ? 0 : (static_cast<int>(items.size()) + cols - 1) / cols;
    // A grid with fewer items than columns is measured by the columns it fills, so alignment works
    // on the visible block.
    int usedCols = std::min<int>(cols, static_cast<int>(items.size()));
    content = {usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
               rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  } else {
    bool row = kind == LayoutKind::Horizontal;
    for (size_t i = 0; i < items.size(); ++i) {
      Vec2 s = items[i]->rect().size();
      if (expandCross) (row ? s.y : s.x) = row ? innerH : innerW;
      sizes.push_back(s);
      float gap = i > 0 ? (row ? spacing.x : spacing.y) : 0;
      if (row) content = {content.x + gap + s.x, std::max(content.y, s.y)};
      else content = {std::max(content.x, s.x), content.y + gap + s.y};
    }
  }

  if (fitContent) {
    bool alongX = kind == LayoutKind::Horizontal;
    Rect parent = self->parentRect();
    Vec2 before = self->sizeDelta;
    if (alongX) {
      float want = content.x + paddingLeft + paddingRight;
      // sizeDelta is added to the span between the anchors: to be 300 wide with anchors 0 and 1 in
      // a parent of 400, it must be -100.
      self->sizeDelta.x = want - (self->anchorMax.x - self->anchorMin.x) * parent.width;
    } else {
      float want = content.y + paddingTop + paddingBottom;
      self->sizeDelta.y = want - (self->anchorMax.y - self->anchorMin.y) * parent.height;
    }
    if (self->sizeDelta != before) layout_changes::NoteWrite();
    self->ApplyLayout(false);
    // The box may have changed, and the origin and each Place below depend on it.
    box = self->rect();
    innerW = box.width - paddingLeft - paddingRight;
    innerH = box.height - paddingTop - paddingBottom;
  }

  // Upper-left corner of the block of children.
  Vec2 origin{box.x + paddingLeft + (innerW - content.x) * align.x,
              box.y + box.height - paddingTop - (innerH - content.y) * (1 - align.y)};

  if (kind == LayoutKind::Grid) {
    for (size_t i = 0; i < items.size(); ++i) {
      // Item 4 of a three-column grid lands in column 1, row 1, counting from 0.
      int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
      Vec2 corner{origin.x + c * (cellSize.x + spacing.x), origin.y - r * (cellSize.y + spacing.y)};
      Place(*items[i], box, corner, cellSize);
    }
    return;
  }
  Vec2 cursor = origin;
  bool row = kind == LayoutKind::Horizontal;
  for (size_t i = 0; i < items.size(); ++i) {
    Vec2 s = sizes[i];
    Vec2 corner = cursor;
    // Across the flow each child aligns inside the block.
    if (row) corner.y -= (content.y - s.y) * (1 - align.y);
    else corner.x += (content.x - s.x) * align.x;
    Place(*items[i], box, corner, s);
    if (row) cursor.x += s.x + spacing.x;
    else cursor.y -= s.y + spacing.y;
  }
}

}  // namespace engine::ui
