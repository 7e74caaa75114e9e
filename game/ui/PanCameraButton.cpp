/*
 * Forwards clicks to CameraManager's pan toggle and colours the button's image to match. The
 * widget keeps no flag of its own; the state is read from the manager each time the colour is set.
 */
#include "game/ui/PanCameraButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/input/CameraManager.h"

namespace game {

REGISTER_COMPONENT(PanCameraButton)

void PanCameraButton::OnEnable() {
  if (auto* b = panButton.Get()) b->onClick.AddListener([this] { OnPanClicked(); }, this);
  SetPanButtonVisuals();
}

void PanCameraButton::OnDisable() {
  if (auto* b = panButton.Get()) b->onClick.RemoveListeners(this);
}

void PanCameraButton::OnPanClicked() {
  if (CameraManager* camera = CameraManager::Instance()) camera->TogglePanCamera();
  // Must follow the toggle, since it reads the state the toggle has just changed.
  SetPanButtonVisuals();
}

void PanCameraButton::SetPanButtonVisuals() {
  engine::ui::Button* b = panButton.Get();
  if (!b) return;
  auto* image = b->GetComponent<engine::ui::Image>();
  if (!image) return;
  CameraManager* camera = CameraManager::Instance();
  // With no CameraManager the button counts as not panning and gets its normal colour.
  bool panning = camera && camera->IsPanningCamera();
  image->color = panning ? b->colors.pressedColor : b->colors.normalColor;
}

}  // namespace game
