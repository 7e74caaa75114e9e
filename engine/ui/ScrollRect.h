// A view onto content larger than itself, moved by dragging and by the mouse wheel and
// kept from leaving its bounds. Pair it with a RectMask2D on the viewport so what lies
// outside is hidden, and a LayoutGroup with fitContent on the content for lists.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: the scroll view's own box
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60;  // canvas units per wheel step
  static void DeclareFields(Fields<ScrollRect>& f);

  // Moves the content by canvas units, within bounds.
  void ScrollBy(Vec2 delta);
  // 0 at the start (top, or left), 1 at the end, along the scrolling axis.
  float normalizedPosition() const;

  void OnBeginDrag(PointerEventData& e) override {}
  void OnDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e, Vec2 wheel) override;

 protected:
  void LateUpdate() override { ScrollBy({0, 0}); }  // content that shrank comes back in bounds

 private:
  RectTransform* View() const;
  // How far the content may still move down/left (negative) and up/right (positive).
  void Range(Vec2& lo, Vec2& hi) const;
};

}  // namespace engine::ui
