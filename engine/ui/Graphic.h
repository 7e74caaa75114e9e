// Base of every element that draws: a colour, whether it catches the pointer, and the box
// it fills.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class UIPainter;

// Where an element is painted and how faded, as the painting walk down the tree works it out.
struct PaintPlace {
  const RectTransform* rectTransform;
  Rect box;          // rectTransform->rect()
  float groupAlpha;  // CanvasGroup::EffectiveAlpha of the element's object
};

class Graphic : public Component {
 public:
  // The authored colour; the game may read and set it.
  Color color{1, 1, 1, 1};
  // Whether the element takes pointer input. One that does hides whatever is under it from
  // the pointer, even where it is fully transparent.
  bool raycastTarget = true;

  // A multiplier set by the element's own state (a button's pressed colour), kept apart from
  // `color` so the game's colour survives it.
  void SetTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  static void DeclareFields(Fields<Graphic>& f);
  // What is drawn: colour × tint × every enclosing group's alpha.
  Color drawColor() const;
  Color DrawColorWith(float groupAlpha) const;

  RectTransform* rectTransform() const;
  // Whether the pointer at this screen point lands on this element: inside its box and
  // inside every clipping box above it.
  bool HitTest(Vec2 screen) const;
  // The same with the element's box already worked out (`box` is `rt.rect()`), as the
  // interface's search down the tree has it.
  virtual bool HitTestBox(Vec2 screen, const RectTransform& rt, const Rect& box) const;

  // Paints the element through the painter, if it has a box.
  void Paint(UIPainter& painter) const;
  virtual void PaintAt(UIPainter& painter, const PaintPlace& place) const = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine::ui
