/*
 * Handles the back button of the in-level screen: it asks for the transition to level select, then
 * for an interstitial, then logs an analytics event. A missing UI or ads manager skips only its
 * own step. The event is logged regardless, with an empty level name when there is no current
 * level.
 */
#include "game/ui/HudPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(HudPanel)

void HudPanel::OnButtonClicked(engine::ui::Button& b) {
  UIPanel::OnButtonClicked(b);
  if (b.gameObject().name() != "BackButton") return;
  if (UIManager* ui = UIManager::Instance()) ui->TransitionFromLevelToLevelSelect();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
  // Analytics consumers count leaving a level under the level-start name.
  GameManager* gm = GameManager::Instance();
  LevelDefinition* ld = gm ? gm->GetCurrentLevelDefinition() : nullptr;
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventLevelStart, engine::analytics::kParameterCharacter,
                                         ld ? ld->levelName : std::string());
}

}  // namespace game
