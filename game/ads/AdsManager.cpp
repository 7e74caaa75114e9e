#include "game/ads/AdsManager.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(AdsManager)

bool AdsManager::AdsEnabled() const {
  StorageManager* storage = StorageManager::Instance();
  return storage && storage->IsAdsEnabled();
}

void AdsManager::Init() { AbstractSingleton::Init(); }

// The advertising service is not wired up yet: every request takes the disabled path.
void AdsManager::CheckConsentStatus() {}

void AdsManager::ShowBanner() { Logger::Inf("Ads disabled"); }
void AdsManager::HideBanner() {}
void AdsManager::ShowInterstitial() { Logger::Inf("Ads disabled"); }
void AdsManager::RequestReward(std::function<void(int)>) { Logger::Inf("Ads disabled"); }

}  // namespace game
