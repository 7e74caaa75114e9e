// Arranges an element's active children in a row, a column or a grid, for lists whose
// entries are created at run time (level entries, spawn-menu tabs and items).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine::ui {

enum class LayoutKind { Horizontal, Vertical, Grid };

class LayoutGroup : public Component {
 public:
  LayoutKind kind = LayoutKind::Vertical;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 spacing{0, 0};
  // Grid: every cell's size, and the number of columns (0: as many as fit the width).
  Vec2 cellSize{100, 100};
  int columns = 0;
  // Where the block of children sits when it is smaller than the box.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Row and column: children take the box's full height (row) or width (column).
  bool expandCross = false;
  // Grow or shrink the box along the flow to fit the children (scrolled content).
  bool fitContent = false;
  static void DeclareFields(Fields<LayoutGroup>& f);

  // Places the children; the canvas calls it in its layout pass, parents first.
  void Arrange();

  // Every setting and whether it is on, bit for bit, so that the canvas can tell a group left
  // as it was laid out.
  using LayoutState = std::array<uint32_t, 14>;
  LayoutState layoutState() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
