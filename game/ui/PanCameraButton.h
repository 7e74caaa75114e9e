// Switches camera panning on and off; the button shows its pressed colour while panning is on.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class PanCameraButton : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> panButton;
  static void DeclareFields(engine::Fields<PanCameraButton>& f) { f.Add("panButton", &PanCameraButton::panButton); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPanClicked();
  // Only on enable and after its own clicks; changes of the flag made elsewhere show the
  // next time the button is shown.
  void SetPanButtonVisuals();
};

}  // namespace game
