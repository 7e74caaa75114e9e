// Relays the "Move" action of its own input-action instance while shown: every new value,
// unchanged, and the return to rest.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/ui/Widget.h"

namespace game {

class InputSettings;

class JoystickWidget : public Widget {
 public:
  engine::Event<engine::Vec2> OnMovePerformed;
  engine::Event<> OnMoveCanceled;
  std::unique_ptr<InputSettings> inputSettings;
  engine::Vec2 inputDirection;
  static void DeclareFields(engine::Fields<JoystickWidget>& f) { f.Inherit<Widget>(); }

  JoystickWidget();
  ~JoystickWidget() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);
};

}  // namespace game
