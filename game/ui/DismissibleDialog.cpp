/*
 * Hands each click to UIPanel first, then starts the exit if the dismiss button was pressed.
 */
#include "game/ui/DismissibleDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace game {

REGISTER_COMPONENT(DismissibleDialog)

void DismissibleDialog::OnButtonClicked(engine::ui::Button& b) {
  UIPanel::OnButtonClicked(b);
  if (b.gameObject().name() == kDismissButton) StartExitTransition();
}

}  // namespace game
