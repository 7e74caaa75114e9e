/*
 * Tells GameManager that the loading screen is ready once the panel's enter animation has
 * finished.
 */
#include "game/ui/LoadingPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"

namespace game {

REGISTER_COMPONENT(LoadingPanel)

void LoadingPanel::OnEnterAnimationFinished() {
  if (GameManager* gm = GameManager::Instance()) gm->OnLoadingScreenReady();
}

}  // namespace game
