/*
 * Brings up storage, sound and music in that order, then starts the advertising flow and, after a
 * fixed delay, the interface, game and camera managers before the move to the main menu. The menu
 * does not wait for advertising: the delayed call and the advertising event run independently.
 * Without a network, advertising is skipped and the menu opens at once.
 */
#include "game/core/BootstrapManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Network.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/input/CameraManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(BootstrapManager)

namespace {
constexpr float kMainMenuDelay = 2.0f;
}

BootstrapManager::BootstrapManager() {
  // Invoke finds the method by this string, so it must match the name passed in Start.
  RegisterInvokable("ContinueToMainMenu", [this] { ContinueToMainMenu(); });
}

void BootstrapManager::Start() {
  scene().time.targetFrameRate = 60;
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventAppOpen);
  Logger::Inf("******************* Botstraping application **************************");
  StorageManager::Instance()->Init();
  SoundManager::Instance()->Init();
  MusicManager::Instance()->Init();

  if (engine::IsNetworkReachable()) {
    if (StorageManager::Instance()->gameData.adsEnabled) {
      AdsManager::Instance()->Init();
      // Subscribed before the consent check, so an event raised during that call is not missed.
      adsSubscription_ = AdsManager::OnAdsInitialized.Add([this] { AdsManager_OnAdsInitialized(); }, this);
      AdsManager::Instance()->CheckConsentStatus();
    }
    Invoke("ContinueToMainMenu", kMainMenuDelay);
  } else {
    Logger::Wrn("Internet connection not available in Start");
    engine::Analytics::Instance().LogEvent(engine::analytics::kEventAppOpen, engine::analytics::kParameterCharacter,
                                           "noInternetOnStart");
    ContinueToMainMenu();
  }
}

void BootstrapManager::OnDestroy() {
  AdsManager::OnAdsInitialized.RemoveAll(this);
  adsSubscription_ = 0;
}

void BootstrapManager::ContinueToMainMenu() {
  UIManager::Instance()->Init();
  GameManager::Instance()->Init();
  CameraManager::Instance()->Init();
  GameManager::Instance()->TransitionToMainMenu();
}

void BootstrapManager::AdsManager_OnAdsInitialized() {
  OnAdsInitialized.Raise();
  // One relay is enough: dropping the subscription keeps a later raise from reaching this object's
  // listeners again.
  AdsManager::OnAdsInitialized.Remove(adsSubscription_);
  adsSubscription_ = 0;
  Logger::Inf("Ads initialized");
}

}  // namespace game
