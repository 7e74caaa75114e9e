// Advertising: consent, start-up, banner, interstitial and rewarded advertisements.
#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/core/AbstractSingleton.h"

namespace game {

class AdsManager : public AbstractSingleton<AdsManager> {
 public:
  // Raised once advertising has finished starting; belongs to the class.
  static inline engine::Event<> OnAdsInitialized;

  void Init() override;
  void CheckConsentStatus();
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void RequestReward(std::function<void(int)> callback);

  bool IsInitialized() const { return initialized_; }

 private:
  bool AdsEnabled() const;
  bool initialized_ = false;
};

}  // namespace game
