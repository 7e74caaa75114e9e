// The root of an interface: scales a reference layout to the window and is drawn above
// the world.
//
// The layout is authored for `referenceResolution` and scaled uniformly by the largest
// factor at which all of it fits the window; the spare length on the other axis widens (or
// heightens) the canvas, so elements anchored to the edges follow the window's edges. The
// canvas' box starts at the window's lower-left corner, so canvas units times the scale
// factor are screen pixels.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  // Canvases are drawn and hit in this order; a higher one is on top.
  int sortingOrder = 0;
  static void DeclareFields(Fields<Canvas>& f);

  // The screen in pixels; the interface system passes the window's size.
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screenSize_; }
  float scaleFactor() const { return scaleFactor_; }
  // The canvas' size in reference units.
  Vec2 size() const;

  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }

  // A canvas inside another canvas is part of it and does not place itself.
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Places every element of the canvas from its anchors and lays out the layout groups.
  void RebuildLayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyScale();

  Vec2 screenSize_{1920, 1080};
  float scaleFactor_ = 1;
};

}  // namespace engine::ui
