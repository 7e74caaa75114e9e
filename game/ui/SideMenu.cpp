/*
 * Flips the animator's parameter at each click of the toggle button while enabled; the animator's
 * own value is read and inverted, so no second copy can drift from it.
 */
#include "game/ui/SideMenu.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace game {

REGISTER_COMPONENT(SideMenu)

void SideMenu::OnEnable() {
  if (auto* b = toggleButton.Get()) b->onClick.AddListener([this] { OnMenuToggle(); }, this);
}

void SideMenu::OnDisable() {
  if (auto* b = toggleButton.Get()) b->onClick.RemoveListeners(this);
}

void SideMenu::OnMenuToggle() {
  if (auto* a = animator.Get()) a->SetBool(OPEN_CLOSE_PARAM, !a->GetBool(OPEN_CLOSE_PARAM));
}

}  // namespace game
