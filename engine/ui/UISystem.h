// The interface's service in the frame loop: knows the canvases and the operable elements,
// lays them out, routes pointers and the gamepad to them, answers whether a point is over
// the interface, and draws them above the world.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/render/Palette.h"
#include "engine/ui/PointerRouter.h"

namespace engine::ui {

class BoxGeometryCache;
class TextLayoutCache;
class Canvas;
class Graphic;
class Selectable;
class UIPainter;

class UISystem : public SceneSystem {
 public:
  // Takes over the canvases and elements already in the scene.
  explicit UISystem(Scene& scene);
  ~UISystem() override;
  static UISystem* Of(const Scene& scene) { return scene.GetSystem<UISystem>(); }

  // The window's drawable size in pixels; every canvas rescales to it.
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screenSize_; }

  // ---- Pointers, in screen pixels with the origin at the lower left and y up. The mouse is
  // kMousePointerId, touches their own ids. PointerDown answers whether the press landed on
  // the interface (so the world should leave it alone).
  bool PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  // Wheel steps at the mouse's position; true when a scrolling element took them.
  bool PointerScroll(Vec2 position, Vec2 wheel);
  const PointerRouter& router() const { return router_; }
  PointerRouter& router() { return router_; }

  // Whether an element that takes input is under the point: what the world's pointer
  // handling asks before acting on a press.
  bool IsPointerOverUI(Vec2 screen);
  // The same at the pointer's last known position; false for a pointer not seen.
  bool IsPointerOverUI(int pointerId);

  // Every element under the point that takes input, the top-most first.
  std::vector<Graphic*> RaycastAll(Vec2 screen);
  Graphic* Raycast(Vec2 screen);

  // ---- Gamepad and keyboard: a focused element, moved by direction, pressed by confirm.
  Selectable* focused() const { return focused_.Get(); }
  void SetFocused(Selectable* s);
  // The first push focuses the top-most canvas' first element; later ones move to the
  // nearest element in that direction, unless the focused one uses the push itself.
  void MoveFocus(Vec2 direction);
  void SubmitFocused();

  // Root canvases, in drawing order (the top-most last).
  std::vector<Canvas*> canvases() const;
  void RebuildLayout();

  // ---- Drawing: every canvas in order through the painter. With a RenderSystem in the
  // scene the interface draws itself as its overlay, above the world, at the renderer's size.
  void Paint(UIPainter& painter);
  static constexpr int kOverlayOrder = 100;
  Color focusColor = palette::kYellow;

  void LateUpdate(Scene& scene, float dt) override;

  void Register(Canvas& c);
  void Unregister(Canvas& c);
  // A disabled element loses the focus.
  void Forget(Selectable& s);

 private:
  GameObject* HitObject(Vec2 screen);
  void PaintFocusRing(UIPainter& painter, const Selectable& s);
  // Operable elements of a canvas in hierarchy order.
  std::vector<Selectable*> SelectablesOf(Canvas& c) const;

  Vec2 screenSize_{1920, 1080};
  std::vector<Handle<Canvas>> canvases_;
  Handle<Selectable> focused_;
  PointerRouter router_;
  // The overlay's boxes and labels, kept from drawing to drawing.
  std::unique_ptr<BoxGeometryCache> boxCache_;
  std::unique_ptr<TextLayoutCache> textCache_;
  // The overlay may outlive this system (systems go in order); it checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool overlayAdded_ = false;
};

// For the world's pointer handling: false when the scene has no interface.
bool IsPointerOverUI(const Scene& scene, Vec2 screen);

}  // namespace engine::ui
