#include "game/ui/UIManager.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/GameManager.h"

namespace game {

REGISTER_COMPONENT(UIManager)

void UIManager::Init() { AbstractSingleton::Init(); }

// Until the menus exist, starting the game opens the first level directly.
void UIManager::ShowMainMenuOnApplicationStarted() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->levels.empty()) return;
  gm->SetLevelDefinition(gm->levels.front().Get());
  gm->OnLoadingScreenReady();
}

void UIManager::OnLevelLoaded() { hudActive_ = true; }

void UIManager::ShowLevelSuccessDialog() { Logger::Inf("Level complete"); }
void UIManager::ShowLevelFailedDialog() {}

void UIManager::TransitionFromLevelFailedToReplayLevel() {
  if (auto* gm = GameManager::Instance()) gm->OnLoadingScreenReady();
}

void UIManager::TransitionFromLevelSuccessToNextLevel() {
  if (auto* gm = GameManager::Instance()) gm->OnLoadingScreenReady();
}

}  // namespace game
