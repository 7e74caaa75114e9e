/*
 * Turns pointer events into press, hold and release callbacks and scales the picture to match. The
 * pressed flag links them: OnPointerDown sets it, Update calls the hold handler while it stands,
 * and Release clears it.
 */
#include "game/ui/FireButtonWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace game {

REGISTER_COMPONENT(FireButtonWidget)

void FireButtonWidget::DeclareFields(engine::Fields<FireButtonWidget>& f) {
  f.Inherit<Widget>().Add("image", &FireButtonWidget::image);
}

void FireButtonWidget::Awake() {
  if (!image) image = GetComponent<engine::ui::Image>();
  // Remembered so that a release restores the exact authored scale.
  if (auto* i = image.Get()) initialScale = i->transform().localScale();
}

void FireButtonWidget::OnPointerDown(engine::PointerEventData& e) {
  isButtonPressed = true;
  if (auto* i = image.Get()) {
    engine::Vec3 s = i->transform().localScale();
    i->transform().SetLocalScale({s.x * kPressedScale, s.y * kPressedScale, 1});
  }
  // A handler may rebind the button; call a copy.
  if (auto f = OnPressed) f();
  e.Use();
}

void FireButtonWidget::Update() {
  if (!isButtonPressed) return;
  if (auto f = OnIsDown) f();
}

void FireButtonWidget::OnPointerUp(engine::PointerEventData&) { Release(); }

void FireButtonWidget::ReleaseIfHeld() {
  if (isButtonPressed) Release();
}

void FireButtonWidget::Release() {
  // Cleared before the handler runs, so one that hides the button does not cause a second release
  // through OnDisable.
  isButtonPressed = false;
  if (auto* i = image.Get()) i->transform().SetLocalScale(initialScale);
  if (auto f = OnReleased) f();
}

}  // namespace game
