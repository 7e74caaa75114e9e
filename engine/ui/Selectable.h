// Base of the elements the player operates (buttons, sliders): whether they can be used,
// the colours of their states, and focus for the gamepad.
#pragma once

#include <algorithm>
#include <set>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

// Multipliers of the target graphic's colour in each state.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  static void DeclareFields(Fields<ColorBlock>& f);
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  // Tinted by the state; the element's own graphic when the content names none.
  Handle<Graphic> targetGraphic;
  bool colorTint = true;
  static void DeclareFields(Fields<Selectable>& f);

  // Usable now: its own flag and every enclosing group's.
  bool IsInteractable() const;
  void SetInteractable(bool on);
  SelectionState currentState() const;
  bool isPressed() const { return !pressedBy_.empty(); }
  bool isFocused() const { return focused_; }

  // Gamepad: the confirm button on the focused element, and a push of the stick. OnMove
  // answers whether the element used the push itself (a slider's value) rather than
  // letting focus move on.
  virtual void OnSubmit() {}
  virtual bool OnMove(Vec2 direction) { return false; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void RefreshVisuals();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { RefreshVisuals(); }

 private:
  friend class UISystem;
  void SetFocused(bool on) {
    focused_ = on;
    RefreshVisuals();
  }
  std::set<int> pressedBy_;
  std::set<int> hoveredBy_;
  bool focused_ = false;
};

}  // namespace engine::ui
