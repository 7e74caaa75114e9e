// Clears everything the player placed.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace game {

class ResetButton : public engine::Component {
 public:
  // The button listened to; while this handle is empty, enabling and disabling do nothing.
  engine::Handle<engine::ui::Button> resetButton;
  static void DeclareFields(engine::Fields<ResetButton>& f) { f.Add("resetButton", &ResetButton::resetButton); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Calls ClearItems on the SpawnManager, and does nothing when there is none.
  void OnResetClicked();
};

}  // namespace game
