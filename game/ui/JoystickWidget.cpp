/*
 * Owns one InputSettings, created in Awake, and turns its Move action into the widget's own
 * events. Subscribe adds or removes both handlers under the same owner, and does nothing while
 * there is no action to listen to.
 */
#include "game/ui/JoystickWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "game/input/InputSettings.h"

namespace game {

REGISTER_COMPONENT(JoystickWidget)

JoystickWidget::JoystickWidget() = default;
// Defined here because the header only forward-declares InputSettings, and the unique_ptr needs
// the complete type to delete it.
JoystickWidget::~JoystickWidget() = default;

void JoystickWidget::Awake() { inputSettings = std::make_unique<InputSettings>(); }

void JoystickWidget::Subscribe(bool on) {
  engine::InputAction* move = inputSettings ? inputSettings->Player().Move() : nullptr;
  if (!move) return;
  if (!on) {
    move->performed.RemoveAll(this);
    move->canceled.RemoveAll(this);
    return;
  }
  move->performed.Add(
      [this](const InputContext& c) {
        inputDirection = c.ReadValue<engine::Vec2>();
        OnMovePerformed.Raise(inputDirection);
      },
      this);
  move->canceled.Add(
      [this](const InputContext&) {
        // Reset before the event is raised, so a listener that reads inputDirection already sees
        // the rest position.
        inputDirection = {};
        OnMoveCanceled.Raise();
      },
      this);
}

void JoystickWidget::OnEnable() {
  if (!inputSettings) return;
  inputSettings->Enable();
  Subscribe(true);
}

void JoystickWidget::OnDisable() {
  if (!inputSettings) return;
  // Turning the map off cancels a held stick, which is still heard as a release.
  inputSettings->Disable();
  Subscribe(false);
}

}  // namespace game
