// The full-screen cover of screen changes. It stays shown from launch on; only its animations
// cover and uncover, and while covering it takes the pointer so nothing beneath is pressed.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UIPanel.h"

namespace engine::ui {
class Image;
}

namespace game {

class BgPanel : public UIPanel {
 public:
  engine::Handle<engine::ui::Image> image;
  static void DeclareFields(engine::Fields<BgPanel>& f);

  void OnEnterAnimationStarted() override;
  void OnExitAnimationStarted() override {}
  void OnEnterAnimationFinished() override {}
  void OnExitAnimationFinished() override;
};

}  // namespace game
