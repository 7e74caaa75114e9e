// The box of an interface element inside its parent's box.
//
// Anchors are fractions of the parent's box; with both anchors at one point the element has a
// fixed size (`sizeDelta`), with them apart it stretches and `sizeDelta` is what it adds to
// the anchored span. `anchoredPosition` places the pivot relative to the anchor point. The
// element's own Transform carries the result as its local position (the pivot, in the
// parent's units), so scale and rotation come from the Transform and world positions under a
// canvas are screen pixels. Moving the object through its Transform (SetPosition, Translate)
// moves its anchored position by as much, as the layout finds on its next pass.
#pragma once

#include <array>
#include <cstdint>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  static void DeclareFields(Fields<RectTransform>& f);

  // Setters re-place this element and everything under it at once.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetAnchoredPosition(Vec2 p);
  void SetSizeDelta(Vec2 s);
  // Fixed size along both axes, whatever the anchors (sizeDelta adjusted to fit them).
  void SetSize(Vec2 size);
  // Fills the parent with the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The box in its own units, relative to the pivot.
  Rect rect() const { return RectIn(parentRect()); }
  // The same inside a parent box already worked out, as a walk down the tree has it.
  Rect RectIn(const Rect& parent) const;
  // The box's four corners in world space (screen pixels under a canvas): lower-left,
  // upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec3 out[4]) const;
  // Whether a screen point lies inside the box, rotation and scale included.
  bool ContainsScreenPoint(Vec2 screen) const { return ContainsScreenPoint(screen, rect()); }
  // The same with the box already worked out.
  bool ContainsScreenPoint(Vec2 screen, const Rect& box) const;
  Vec2 ScreenToLocal(Vec2 screen) const;

  // Writes this element's local position from its anchors; then, with `recurse`, its
  // descendants'. The canvas runs the whole tree every frame.
  void ApplyLayout(bool recurse = true);

  // The parent element's box, or an empty box at the origin without one.
  Rect parentRect() const;

  // Everything of this element the layout reads and writes, bit for bit, so that the canvas can
  // tell an element left as it was laid out.
  using LayoutState = std::array<uint32_t, 16>;
  LayoutState layoutState() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The local position the layout last wrote, to tell moves made through the Transform.
  Vec2 written_;
  bool hasWritten_ = false;
};

}  // namespace engine::ui
