// A value in a range, set by pressing and dragging along the slider's track.
//
// onValueChanged follows every change of the value; onPointerReleased fires when a pointer
// that pressed the slider is released, wherever it is by then, so a setting can be applied
// live while dragging and stored once at the end.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  // The filled part, stretched from the start of the track to the value, and the knob.
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  // The value as authored in content, before the first clamp to the range.
  float initialValue = 0;

  UIEvent<float> onValueChanged;
  // Also after each gamepad step, which is a press and release of its own.
  UIEvent<> onPointerReleased;
  static void DeclareFields(Fields<Slider>& f);

  float value() const { return value_; }
  void SetValue(float v);
  // Sets the value without raising onValueChanged (restoring a saved setting).
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool OnMove(Vec2 direction) override;

 protected:
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
  bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
  float Clamp(float v) const;

  float value_ = 0;
};

}  // namespace engine::ui
