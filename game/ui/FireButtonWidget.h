// A hold-aware button: one handler each for the press, every frame while held, and the
// release. The picture shrinks a little while held. A finger that slides off keeps it held
// until lifted; a button hidden while held is released, so held fire never outlives it.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/Widget.h"

namespace engine::ui {
class Image;
}

namespace game {

class FireButtonWidget : public Widget,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IPointerExitHandler {
 public:
  static constexpr float kPressedScale = 0.95f;

  engine::Handle<engine::ui::Image> image;
  std::function<void()> OnPressed;
  std::function<void()> OnReleased;
  std::function<void()> OnIsDown;
  bool isButtonPressed = false;
  engine::Vec3 initialScale{1, 1, 1};
  static void DeclareFields(engine::Fields<FireButtonWidget>& f);

  void BindOnPressedCallback(std::function<void()> c) { OnPressed = std::move(c); }
  void BindOnIsDownCallback(std::function<void()> c) { OnIsDown = std::move(c); }
  void BindOnReleasedCallback(std::function<void()> c) { OnReleased = std::move(c); }
  void UnbindOnPressedCallback() { OnPressed = nullptr; }
  void UnbindOnIsDownCallback() { OnIsDown = nullptr; }
  void UnbindOnReleasedCallback() { OnReleased = nullptr; }

  // Lets go as a lifted finger would, if held.
  void ReleaseIfHeld();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData&) override {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override { ReleaseIfHeld(); }

 private:
  void Release();
};

}  // namespace game
