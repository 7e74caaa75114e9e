// A slider's release: raised when the pointer that pressed the slider lets go, wherever it
// is by then (and after each gamepad step), so a setting can be stored once per drag.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Slider;
}

namespace game {

class SliderExtended : public engine::Component {
 public:
  engine::Event<> OnSliderReleased;
  engine::Handle<engine::ui::Slider> slider;
  static void DeclareFields(engine::Fields<SliderExtended>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
