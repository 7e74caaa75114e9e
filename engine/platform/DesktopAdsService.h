// The advertising service's desktop stand-in: what a player sees in place of the phone's
// advertisements, drawn in the game's window. Nothing is fetched or sent; without a network
// it fails to load as the real service would.
//
// - The banner: a 728 × 90 "test ad" bar at the top of the screen while it is loaded.
// - An interstitial: a full-screen advertisement whose close button appears after a short
//   countdown.
// - A rewarded interstitial: a full-screen "video" with a progress bar; watched to the end it
//   grants its reward (kRewardAmount), closed early it grants nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/AdsService.h"

namespace engine {

class DesktopAdsService : public IAdsService {
 public:
  static constexpr double kRewardAmount = 100;
  static constexpr float kInterstitialCloseDelay = 3;  // seconds of game time
  static constexpr float kRewardedLength = 5;

  void SetIosAppPauseOnBackground(bool) override {}
  void SetRaiseAdEventsOnMainThread(bool) override {}
  void SetRequestConfiguration(const AdRequestConfiguration& c) override { configuration_ = c; }
  void Initialize(std::function<void(const std::string&)> done) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<IInterstitialAd> done) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<IRewardedInterstitialAd> done) override;

 private:
  AdRequestConfiguration configuration_;
};

}  // namespace engine
