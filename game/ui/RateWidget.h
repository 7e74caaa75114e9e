// The rate button: asks for the app store's review and remembers that the player was asked,
// so the rate-and-share prompt does not come again.
#pragma once

#include "game/ui/Widget.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class RateWidget : public Widget {
 public:
  engine::Handle<engine::ui::Button> button;
  static void DeclareFields(engine::Fields<RateWidget>& f) { f.Inherit<Widget>().Add("button", &RateWidget::button); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();
};

}  // namespace game
