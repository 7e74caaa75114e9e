// The in-level screen: back to level select; it holds the spawn menu, the selection controls
// and the coin counter.
#pragma once

#include "game/ui/UIPanel.h"

namespace game {

class HudPanel : public UIPanel {
 public:
  static void DeclareFields(engine::Fields<HudPanel>& f) { f.Inherit<UIPanel>(); }

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
