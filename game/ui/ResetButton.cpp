/*
 * Lets a UI button clear the level through SpawnManager, listening only while the component is
 * enabled.
 */
#include "game/ui/ResetButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/level/SpawnManager.h"

namespace game {

REGISTER_COMPONENT(ResetButton)

void ResetButton::OnEnable() {
  if (auto* b = resetButton.Get()) b->onClick.AddListener([this] { OnResetClicked(); }, this);
}

void ResetButton::OnDisable() {
  // Removes by owner, so other listeners on the same button stay.
  if (auto* b = resetButton.Get()) b->onClick.RemoveListeners(this);
}

void ResetButton::OnResetClicked() {
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearItems();
}

}  // namespace game
