// The advertising service as a test scripts it: every call is journalled, loads succeed,
// fail or find no ad as scripted, and the user's part (closing, clicking, earning the
// reward) is played by the test through the units it created.
//
// Units share the script and journal, so they stay usable after the service is replaced.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdsService.h"
#include "engine/platform/ScriptedDelivery.h"

namespace engine {

struct ScriptedAdScript {
  enum class Load { Ok, Error, NoFill };
  struct Unit {
    Load load = Load::Ok;
    AdError loadError{ad_error::kNetwork, "Network error"};
  };
  Unit banner, interstitial, rewarded;
  bool canShow = true;
  std::optional<AdError> showError;  // every full-screen show fails with it
  std::optional<AdValue> paidOnImpression;
};

struct ScriptedAdState {
  ScriptedAdScript script;
  ScriptedDelivery delivery;
  ScriptedJournal journal;
};

class ScriptedBannerView : public IBannerView {
 public:
  ScriptedBannerView(std::shared_ptr<ScriptedAdState> state, std::string unitId, AdSize size, AdPosition position);
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void LoadAd(const AdRequest& request) override;
  void Destroy() override;

  bool showing() const { return loaded_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  const std::string unitId;
  const AdSize size;
  const AdPosition position;
  // The user's part.
  void UserClicks();

 private:
  std::shared_ptr<ScriptedAdState> state_;
  AdEvents events_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

// What interstitials and rewarded interstitials share: showing once, then the user's part.
class ScriptedFullScreenAd {
 public:
  ScriptedFullScreenAd(std::shared_ptr<ScriptedAdState> state, std::string kind, std::string unitId)
      : unitId(std::move(unitId)), state_(std::move(state)), kind_(std::move(kind)) {}
  bool shown() const { return shown_; }
  bool destroyed() const { return destroyed_; }
  const std::string unitId;
  void UserClicks();
  void UserCloses();

 protected:
  // False (and failed to show reported) when the ad cannot be shown.
  bool BeginShow();
  void EndShowAndDestroy();
  std::shared_ptr<ScriptedAdState> state_;
  AdEvents events_;
  std::string kind_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class ScriptedInterstitialAd : public IInterstitialAd, public ScriptedFullScreenAd {
 public:
  ScriptedInterstitialAd(std::shared_ptr<ScriptedAdState> state, std::string unitId)
      : ScriptedFullScreenAd(std::move(state), "Interstitial", std::move(unitId)) {}
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  bool CanShowAd() const override;
  void Show() override { BeginShow(); }
  void Destroy() override { EndShowAndDestroy(); }
};

class ScriptedRewardedAd : public IRewardedInterstitialAd, public ScriptedFullScreenAd {
 public:
  ScriptedRewardedAd(std::shared_ptr<ScriptedAdState> state, std::string unitId)
      : ScriptedFullScreenAd(std::move(state), "Rewarded", std::move(unitId)) {}
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Show(std::function<void(const AdReward&)> onReward) override;
  void Destroy() override { EndShowAndDestroy(); }
  // The user watched to the end.
  void UserEarns(double amount);

 private:
  std::function<void(const AdReward&)> onReward_;
};

class ScriptedAdsService : public IAdsService {
 public:
  ScriptedAdsService() : state_(std::make_shared<ScriptedAdState>()) {}

  ScriptedAdScript& script() { return state_->script; }
  ScriptedDelivery& delivery() { return state_->delivery; }
  const std::vector<std::string>& journal() const { return state_->journal.calls; }
  void ClearJournal() { state_->journal.Clear(); }
  AdRequestConfiguration configuration;
  std::vector<std::shared_ptr<ScriptedBannerView>> banners;
  std::vector<std::shared_ptr<ScriptedInterstitialAd>> interstitials;
  std::vector<std::shared_ptr<ScriptedRewardedAd>> rewardedAds;

  void SetIosAppPauseOnBackground(bool pause) override;
  void SetRaiseAdEventsOnMainThread(bool mainThread) override;
  void SetRequestConfiguration(const AdRequestConfiguration& c) override;
  void Initialize(std::function<void(const std::string&)> done) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<IInterstitialAd> done) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<IRewardedInterstitialAd> done) override;

 private:
  std::shared_ptr<ScriptedAdState> state_;
};

// "keyword1,keyword2": how requests appear in the journal.
std::string JoinKeywords(const AdRequest& request);

}  // namespace engine
