/*
 * Passes the slider's onPointerReleased on as OnSliderReleased for as long as the component is
 * enabled.
 */
#include "game/ui/SliderExtended.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Slider.h"

namespace game {

REGISTER_COMPONENT(SliderExtended)

void SliderExtended::DeclareFields(engine::Fields<SliderExtended>& f) { f.Add("slider", &SliderExtended::slider); }

void SliderExtended::Awake() {
  // A slider assigned in the content wins; the lookup on this object only fills an empty handle,
  // for OnEnable to subscribe to.
  if (!slider) slider = GetComponent<engine::ui::Slider>();
}

void SliderExtended::OnEnable() {
  if (auto* s = slider.Get()) s->onPointerReleased.AddListener([this] { OnSliderReleased.Raise(); }, this);
}

void SliderExtended::OnDisable() {
  if (auto* s = slider.Get()) s->onPointerReleased.RemoveListeners(this);
}

}  // namespace game
