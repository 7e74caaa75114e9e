// What content may set on the interface components, and their registration by name.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRef.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventField.h"

namespace engine {

// The strings are what content writes, kept apart from the C++ names: an enumerator can be renamed
// freely while its string stays, but changing a string breaks content that uses it. The
// specialisations stand in namespace engine because the template belongs there.
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr std::pair<ui::TextAnchor, const char*> values[] = {
      {ui::TextAnchor::UpperLeft, "UpperLeft"},     {ui::TextAnchor::UpperCenter, "UpperCenter"},
      {ui::TextAnchor::UpperRight, "UpperRight"},   {ui::TextAnchor::MiddleLeft, "MiddleLeft"},
      {ui::TextAnchor::MiddleCenter, "MiddleCenter"}, {ui::TextAnchor::MiddleRight, "MiddleRight"},
      {ui::TextAnchor::LowerLeft, "LowerLeft"},     {ui::TextAnchor::LowerCenter, "LowerCenter"},
      {ui::TextAnchor::LowerRight, "LowerRight"}};
};
// Each name runs from minValue to maxValue, so a TopToBottom slider has its knob at the top at
// minValue.
template <>
struct EnumNames<ui::SliderDirection> {
  static constexpr std::pair<ui::SliderDirection, const char*> values[] = {
      {ui::SliderDirection::LeftToRight, "LeftToRight"}, {ui::SliderDirection::RightToLeft, "RightToLeft"},
      {ui::SliderDirection::BottomToTop, "BottomToTop"}, {ui::SliderDirection::TopToBottom, "TopToBottom"}};
};
// A new kind needs a row here before content has a name to choose it by.
template <>
struct EnumNames<ui::LayoutKind> {
  static constexpr std::pair<ui::LayoutKind, const char*> values[] = {{ui::LayoutKind::Horizontal, "Horizontal"},
                                                                      {ui::LayoutKind::Vertical, "Vertical"},
                                                                      {ui::LayoutKind::Grid, "Grid"}};
};

}  // namespace engine

namespace engine::ui {

// These are the keys of each entry in an event's list. When the event is invoked, an entry whose
// target does not resolve is passed over silently, while a method that no component has logs a
// warning.
void PersistentCall::DeclareFields(Fields<PersistentCall>& f) {
  f.Add("target", &PersistentCall::target).Add("method", &PersistentCall::method);
}

// On a slider's fill and knob the authored anchors do not last: Slider sets both from its value in
// Awake and on every change.
void RectTransform::DeclareFields(Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("pivot", &RectTransform::pivot)
      .Add("anchoredPosition", &RectTransform::anchoredPosition)
      .Add("sizeDelta", &RectTransform::sizeDelta);
}

void Canvas::DeclareFields(Fields<Canvas>& f) {
  f.Add("referenceResolution", &Canvas::referenceResolution).Add("sortingOrder", &Canvas::sortingOrder);
}

// This "interactable" is separate from the one on Selectable; an element is usable only when its
// own flag and those of its enclosing groups allow it.
void CanvasGroup::DeclareFields(Fields<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::alpha)
      .Add("interactable", &CanvasGroup::interactable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Graphic is not registered below, so content reaches these two fields through Image and Text,
// which inherit them.
void Graphic::DeclareFields(Fields<Graphic>& f) {
  f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

void Image::DeclareFields(Fields<Image>& f) {
  f.Inherit<Graphic>();
  f.Add("sprite", &Image::sprite)
      .Add("cornerRadius", &Image::cornerRadius)
      .Add("outlineWidth", &Image::outlineWidth)
      .Add("outlineColor", &Image::outlineColor)
      .Add("preserveAspect", &Image::preserveAspect);
}

// Text's constructor turns the inherited raycastTarget off, so a label that should catch the
// pointer has to set it in content.
void Text::DeclareFields(Fields<Text>& f) {
  f.Inherit<Graphic>();
  f.Add("text", &Text::text)
      .Add("fontSize", &Text::fontSize)
      .Add("bold", &Text::bold)
      .Add("wrap", &Text::wrap)
      .Add("alignment", &Text::alignment);
}

// Read as the nested "colors" value of a Selectable. The multiplier applies to whichever state
// colour is current, alpha included.
void ColorBlock::DeclareFields(Fields<ColorBlock>& f) {
  f.Add("normalColor", &ColorBlock::normalColor)
      .Add("highlightedColor", &ColorBlock::highlightedColor)
      .Add("pressedColor", &ColorBlock::pressedColor)
      .Add("selectedColor", &ColorBlock::selectedColor)
      .Add("disabledColor", &ColorBlock::disabledColor)
      .Add("colorMultiplier", &ColorBlock::colorMultiplier);
}

// Content writes the flag itself, not through SetInteractable; the refresh in OnEnable then shows
// it. Without a targetGraphic, Awake takes the Graphic on the same object.
void Selectable::DeclareFields(Fields<Selectable>& f) {
  f.Add("interactable", &Selectable::interactable)
      .Add("colors", &Selectable::colors)
      .Add("targetGraphic", &Selectable::targetGraphic)
      .Add("colorTint", &Selectable::colorTint);
}

// An event can be a field because UIEventField.h supplies its codec, so that include must stay.
// Only the event's persistent calls are read.
void Button::DeclareFields(Fields<Button>& f) {
  f.Inherit<Selectable>();
  f.Add("onClick", &Button::onClick);
}

// "value" goes to initialValue and is clamped later, in Awake, when the range is known. Clamping
// while reading would depend on key order: a value of 5 read before a maxValue of 10 would be cut
// to the default maximum of 1.
void Slider::DeclareFields(Fields<Slider>& f) {
  f.Inherit<Selectable>();
  f.Add("minValue", &Slider::minValue)
      .Add("maxValue", &Slider::maxValue)
      .Add("wholeNumbers", &Slider::wholeNumbers)
      .Add("direction", &Slider::direction)
      .Add("fillRect", &Slider::fillRect)
      .Add("handleRect", &Slider::handleRect)
      .Add("value", &Slider::initialValue)
      .Add("onValueChanged", &Slider::onValueChanged)
      .Add("onPointerReleased", &Slider::onPointerReleased);
}

void LayoutGroup::DeclareFields(Fields<LayoutGroup>& f) {
  f.Add("kind", &LayoutGroup::kind)
      .Add("paddingLeft", &LayoutGroup::paddingLeft)
      .Add("paddingRight", &LayoutGroup::paddingRight)
      .Add("paddingTop", &LayoutGroup::paddingTop)
      .Add("paddingBottom", &LayoutGroup::paddingBottom)
      .Add("spacing", &LayoutGroup::spacing)
      .Add("cellSize", &LayoutGroup::cellSize)
      .Add("columns", &LayoutGroup::columns)
      .Add("childAlignment", &LayoutGroup::childAlignment)
      .Add("expandCross", &LayoutGroup::expandCross)
      .Add("fitContent", &LayoutGroup::fitContent);
}

// Vertical scrolling is on by default and horizontal off, so a purely sideways list has to set
// both flags. The viewport may be left out, as the scroll view's own box then serves.
void ScrollRect::DeclareFields(Fields<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void Animator::DeclareFields(Fields<Animator>& f) {
  f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
}

}  // namespace engine::ui

// Content can name only what is registered, so a new component needs a line here besides its
// DeclareFields. Graphic and Selectable are absent because they serve here as bases. The lines
// stand outside the namespaces, hence the full names.
REGISTER_COMPONENT(engine::ui::RectTransform)
REGISTER_COMPONENT(engine::ui::Canvas)
REGISTER_COMPONENT(engine::ui::CanvasGroup)
REGISTER_COMPONENT(engine::ui::Image)
REGISTER_COMPONENT(engine::ui::Text)
REGISTER_COMPONENT(engine::ui::Button)
REGISTER_COMPONENT(engine::ui::Slider)
REGISTER_COMPONENT(engine::ui::LayoutGroup)
REGISTER_COMPONENT(engine::ui::RectMask2D)
REGISTER_COMPONENT(engine::ui::ScrollRect)
REGISTER_COMPONENT(engine::ui::Animator)
