// A button that asks for a rewarded advertisement; the coins it earns are stored at once.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class RewardWidget : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> button;
  static void DeclareFields(engine::Fields<RewardWidget>& f) { f.Add("button", &RewardWidget::button); }

  void RewardGranted(int amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();
};

}  // namespace game
