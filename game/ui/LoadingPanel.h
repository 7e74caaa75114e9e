// The loading screen: once it has fully covered the screen the level is rebuilt beneath it.
#pragma once

#include "game/ui/UIPanel.h"

namespace game {

class LoadingPanel : public UIPanel {
 public:
  static void DeclareFields(engine::Fields<LoadingPanel>& f) { f.Inherit<UIPanel>(); }

  void OnEnterAnimationFinished() override;
  void OnExitAnimationFinished() override { Hide(); }
};

}  // namespace game
