// A curtain drawn over the screen for a moment; its exit's end hides it.
#pragma once

#include "game/ui/UIPanel.h"

namespace game {

class CurtainPanel : public UIPanel {
 public:
  static void DeclareFields(engine::Fields<CurtainPanel>& f) { f.Inherit<UIPanel>(); }
};

}  // namespace game
