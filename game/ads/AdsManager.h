// Advertising: the consent check, the start of the advertising service, and its three units
// (the main menu's banner, interstitials shown at chosen moments, and rewarded interstitials
// that grant coins).
//
// The services may call back from any thread. Every callback is handed to the main thread
// and handled at the next frame, so nothing in the game is touched from elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/platform/AdsService.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/core/AbstractSingleton.h"

namespace engine {
class GameObject;
}

namespace game {

class ContextScreenManager;

class AdsManager : public AbstractSingleton<AdsManager> {
 public:
  // Class-wide events.
  static inline engine::Event<> OnAdsInitialized;      // advertising has started, or is off
  static inline engine::Event<> OnInterstitialClosed;  // after the next one was requested
  static inline engine::Event<> OnReWardNotReady;      // a reward was asked for with none loaded

  // Unit identifiers and request settings come with the build.
  std::string androidInterstitialAdUnitId;
  std::string androidBannerAdUnitId;
  std::string androidRewardAdUnitId;
  // Development switch: forget the stored consent before each check.
  bool resetGDPRConsentForm = false;
  // The tracking pre-prompt screen and where it goes.
  engine::Handle<engine::GameObject> attPanelHolder;
  engine::TemplateRef attContextManagerPf;
  static void DeclareFields(engine::Fields<AdsManager>& f);

  // A failed consent-form load is asked for again after these many seconds, doubling each
  // time, at most this many times in a run.
  static constexpr float kFirstConsentRetryDelay = 2;
  static constexpr int kMaxConsentRetries = 5;

  AdsManager();

  void Init() override;
  void CheckConsentStatus();
  void InitializeAds();
  // The tracking pre-prompt (a phone system's own prompt); nothing in this build calls it.
  void InitAttConsent();

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  // `callback` receives the granted coins on the main thread, and is never called when no
  // reward is granted.
  void RequestReward(std::function<void(int)> callback);

  bool IsInitialized() const { return isInitialized_; }
  // Whether a consent check or start-up is under way (waiting for a service or a retry).
  bool IsConsentFlowRunning() const { return flowRunning_; }

  // A reward value as whole coins: truncated toward zero, within the 32-bit range, 0 for a
  // value that is not a number.
  static int32_t RewardAmount(double value);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Runs `work` on the main thread at the next frame, whichever thread calls.
  std::function<void()> Later(std::function<void()> work) const {
    return [queue = queue_, work = std::move(work)] { queue->Post(work); };
  }
  // The status line of every event of a unit ("Banner", "Interstitial", "Rewarded"), each
  // handled at the next frame, then what the unit does on closing or failing to show.
  engine::AdEvents UnitEvents(const std::string& unit, std::function<void()> thenClosed,
                              std::function<void()> thenFailedToShow);
  bool AdsEnabled() const;
  bool ConsentWasChecked() const;
  engine::AdRequest CreateAdRequest() const;
  void PrintStatus(const std::string& message) const;
  void PrintPaid(const std::string& sentence, const engine::AdValue& value) const;

  void ConsentUpdated(std::optional<engine::ConsentError> error);
  void LoadConsentForm();
  void ConsentFormLoaded(std::shared_ptr<engine::IConsentForm> form, std::optional<engine::ConsentError> error);
  void ConsentFormDismissed(std::optional<engine::ConsentError> error);
  void EndConsentFlow();
  void AdsStarted();
  void ContextScreen_OnATTWasDismissed();

  void LoadBannerAd();
  void CreateBannerView();
  void RequestAndLoadInterstitialAd();
  void InterstitialLoaded(std::shared_ptr<engine::IInterstitialAd> ad, std::optional<engine::AdError> error);
  void RequestAndLoadRewardedInterstitialAd();
  void RewardedLoaded(std::shared_ptr<engine::IRewardedInterstitialAd> ad, std::optional<engine::AdError> error);
  // A rewarded ad closed or failed to show: used up, it is replaced by a new one (unless one
  // is on its way already), or destroyed if a new one took its place while it was shown.
  void RewardedAdDone(const engine::IRewardedInterstitialAd* used);
  void RewardEarned(double value, const std::function<void(int)>& callback);

  std::shared_ptr<engine::MainThreadQueue> queue_ = std::make_shared<engine::MainThreadQueue>();
  std::string interstitialUnitId, bannerUnitId, rewardUnitId;
  std::shared_ptr<engine::IConsentForm> consentForm;
  std::shared_ptr<engine::IBannerView> bannerView;
  std::shared_ptr<engine::IInterstitialAd> interstitialAd;
  std::shared_ptr<engine::IRewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<engine::IRewardedInterstitialAd> showingRewardedAd;
  engine::Handle<ContextScreenManager> attContextManager;
  bool rewardedLoading_ = false;
  bool isInitialized_ = false;
  bool flowRunning_ = false;
  int consentRetries_ = 0;
  float consentRetryIn_ = 0;  // > 0 while a retry waits
};

}  // namespace game
