// An entry of the shop; it adds nothing to a widget.
#pragma once

#include "game/ui/Widget.h"

namespace game {

class ShopWidget : public Widget {
 public:
  static void DeclareFields(engine::Fields<ShopWidget>& f) { f.Inherit<Widget>(); }
};

}  // namespace game
