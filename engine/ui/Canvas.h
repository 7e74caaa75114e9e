// The root of an interface: scales a reference layout to the window and is drawn above
// the world.
//
// The layout is authored for `referenceResolution` and scaled uniformly by the largest
// factor at which all of it fits the window; the spare length on the other axis widens (or
// heightens) the canvas, so elements anchored to the edges follow the window's edges. The
// canvas' box starts at the window's lower-left corner, so canvas units times the scale
// factor are screen pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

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

  // Places every element of the canvas from its anchors and lays out the layout groups. A
  // canvas whose elements, groups and objects are all as the last pass left them, that pass
  // having moved nothing, is left as it is: the pass would find the same.
  void RebuildLayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One object met by the last pass, in its order: an active one with what it had, or an
  // inactive child it passed over.
  struct LaidOut {
    const Transform* transform;
    bool active;
    bool hadRect, hadGroup;
    Handle<RectTransform> rectTransform;
    std::array<uint32_t, 16> rectState;
    Handle<LayoutGroup> group;
    std::array<uint32_t, 14> groupState;
  };
  void ApplyScale();
  void LayoutSubtree(Transform& t);
  bool LaidOutAsLeft() const;
  bool SubtreeAsLeft(const Transform& t, size_t& next) const;
  std::array<uint32_t, 4> ParentBoxBits() const;

  Vec2 screenSize_{1920, 1080};
  float scaleFactor_ = 1;
  std::vector<LaidOut> laidOut_;
  std::array<uint32_t, 4> laidOutParentBox_{};
  uint64_t laidOutStructure_ = 0;
  bool settled_ = false;
};

}  // namespace engine::ui
