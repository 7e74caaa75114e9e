/*
 * Takes the player through consent, starts the ads service, then loads and shows a banner, an
 * interstitial and a rewarded ad. The consent chain runs from CheckConsentStatus through
 * ConsentUpdated, LoadConsentForm and ConsentFormLoaded, by way of ConsentFormDismissed when a
 * form is required, to InitializeAds. Service callbacks post their work to queue_, which Update
 * drains, so the handlers run in the frame loop. flowRunning_ covers the chain and the start-up,
 * and keeps ShowInterstitial from starting a second chain beside it.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameSettings.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextFormat.h"
#include "game/ads/ContextScreenManager.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(AdsManager)

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void AdsManager::DeclareFields(engine::Fields<AdsManager>& f) {
  f.Add("resetGDPRConsentForm", &AdsManager::resetGDPRConsentForm)
      .Add("attPanelHolder", &AdsManager::attPanelHolder)
      .Add("attContextManagerPf", &AdsManager::attContextManagerPf);
}

AdsManager::AdsManager()
    : androidInterstitialAdUnitId(settings::kInterstitialAdUnit),
      androidBannerAdUnitId(settings::kBannerAdUnit),
      androidRewardAdUnitId(settings::kRewardedAdUnit) {}

void AdsManager::Awake() {
  AbstractSingleton::Awake();
  // The loaders read these three ids and not the android ones; an empty id makes its loader return
  // with a warning.
  interstitialUnitId = androidInterstitialAdUnitId;
  bannerUnitId = androidBannerAdUnitId;
  rewardUnitId = androidRewardAdUnitId;
  engine::IAdsService& ads = engine::AdsService::Instance();
  ads.SetIosAppPauseOnBackground(true);
  ads.SetRaiseAdEventsOnMainThread(true);
}

void AdsManager::Init() { AbstractSingleton::Init(); }

void AdsManager::Update() {
  // Drained before the countdown, so a retry wait set by a handler in this frame already loses
  // this frame's deltaTime.
  queue_->Drain();
  if (consentRetryIn_ > 0) {
    consentRetryIn_ -= time().deltaTime;
    if (consentRetryIn_ <= 0) {
      consentRetryIn_ = 0;
      LoadConsentForm();
    }
  }
}

// The interstitial held here may have been destroyed already by RequestAndLoadInterstitialAd, and
// the rewarded ad on screen is often the held one too, so Destroy has to bear a second call.
void AdsManager::OnDestroy() {
  if (bannerView) bannerView->Destroy();
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedInterstitialAd) rewardedInterstitialAd->Destroy();
  if (showingRewardedAd) showingRewardedAd->Destroy();
  bannerView = nullptr;
  interstitialAd = nullptr;
  rewardedInterstitialAd = nullptr;
  showingRewardedAd = nullptr;
  // The handler was added under this as its key; left in place, the screen could call a manager
  // that is gone.
  if (ContextScreenManager* screen = attContextManager.Get()) screen->OnATTWasDismissed.RemoveAll(this);
}

bool AdsManager::AdsEnabled() const {
  StorageManager* storage = StorageManager::Instance();
  // No storage counts as ads off: InitializeAds then leaves the service alone and the show methods
  // return early.
  return storage && storage->IsAdsEnabled();
}

bool AdsManager::ConsentWasChecked() const {
  StorageManager* storage = StorageManager::Instance();
  return storage && storage->WasConsentChecked();
}

engine::AdRequest AdsManager::CreateAdRequest() const { return {{settings::kAdRequestKeyword}}; }

void AdsManager::PrintStatus(const std::string& message) const { Logger::Inf(message); }

void AdsManager::PrintPaid(const std::string& sentence, const engine::AdValue& value) const {
  PrintStatus(engine::ui::FormatText("{0} (currency: {1}, value: {2}", sentence, value.currencyCode, value.value));
}

// Cuts the fraction toward zero and holds the result within int32_t, since converting a double
// outside that range is undefined. 2.9 gives 2, -2.9 gives -2, and 1e12 gives 2147483647.
int32_t AdsManager::RewardAmount(double value) {
  // Tested first because std::clamp lets NaN through: both of its comparisons are false.
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(std::clamp(value, lo, hi)));
}

// ---- Consent and start-up.

void AdsManager::CheckConsentStatus() {
  // Lowered again wherever the chain gives up, in InitializeAds when ads are off, or in
  // AdsStarted.
  flowRunning_ = true;
  Logger::Inf("Initializing GDPR consent form");
  StorageManager* storage = StorageManager::Instance();
  // The mark does not stop the flow. A repeated call logs a warning and still asks for an update,
  // which lets ShowInterstitial try again. It is set when the check starts, not when the player
  // answers.
  if (ConsentWasChecked()) {
    Logger::Wrn("Consent was already checked");
  } else if (storage) {
    storage->MarkConsentAsChecked();
  }
  engine::IConsentService& consent = engine::ConsentService::Instance();
  if (resetGDPRConsentForm) {
    Logger::Inf("Reseting GDPR consent form");
    // Reset comes before Update, so that the update starts from a cleared consent state.
    consent.Reset();
  }
  engine::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // The callback captures a copy of queue_ and only posts to it, so it reads no member of this
  // when it arrives. The other service callbacks below follow the same pattern.
  consent.Update(parameters, [queue = queue_, this](std::optional<engine::ConsentError> error) {
    queue->Post([this, error] { ConsentUpdated(error); });
  });
}

void AdsManager::ConsentUpdated(std::optional<engine::ConsentError> error) {
  if (error) {
    Logger::Err("Consent form update failed: " + error->text);
    // With the flag lowered, the next ShowInterstitial that finds no ad ready can start a fresh
    // check.
    flowRunning_ = false;
    return;
  }
  if (!engine::ConsentService::Instance().IsConsentFormAvailable()) {
    flowRunning_ = false;
    return;
  }
  LoadConsentForm();
}

// Reached from ConsentUpdated the first time, and from the countdown in Update for each retry.
void AdsManager::LoadConsentForm() {
  Logger::Inf("Consent form is available - load");
  engine::ConsentService::Instance().LoadForm(
      [queue = queue_, this](std::shared_ptr<engine::IConsentForm> form, std::optional<engine::ConsentError> error) {
        queue->Post([this, form, error] { ConsentFormLoaded(form, error); });
      });
}

void AdsManager::ConsentFormLoaded(std::shared_ptr<engine::IConsentForm> form,
                                   std::optional<engine::ConsentError> error) {
  // A missing form is a failure even without an error; a default error then fills the log line.
  if (error || !form) {
    engine::ConsentError e = error.value_or(engine::ConsentError{});
    Logger::Err("Consent form failed to load: " + e.text + " m: " + e.message + " c: " + std::to_string(e.code));
    // Asked for again later, less often each time, and not for ever.
    if (consentRetries_ >= kMaxConsentRetries) {
      flowRunning_ = false;
      return;
    }
    // The wait doubles: with consentRetries_ at 0, 1 and 2 it is one, two and four times
    // kFirstConsentRetryDelay. The count is raised after the shift, so the first retry waits the
    // plain delay. flowRunning_ stays true meanwhile, as the chain is paused and not over.
    consentRetryIn_ = kFirstConsentRetryDelay * static_cast<float>(1 << consentRetries_);
    ++consentRetries_;
    return;
  }
  Logger::Inf("Consent form loaded");
  // Held in a member so that the form outlives this call while it is on screen.
  consentForm = form;
  if (engine::ConsentService::Instance().Status() == engine::ConsentStatus::Required) {
    Logger::Inf("Will show consent form");
    consentForm->Show([queue = queue_, this](std::optional<engine::ConsentError> shown) {
      queue->Post([this, shown] { ConsentFormDismissed(shown); });
    });
    return;
  }
  Logger::Inf("Not required to show consent form");
  EndConsentFlow();
}

void AdsManager::ConsentFormDismissed(std::optional<engine::ConsentError> error) {
  if (error) {
    Logger::Err("Consent form failed to show: " + error->text + " m: " + error->message +
                "c: " + std::to_string(error->code));
    flowRunning_ = false;
    return;
  }
  Logger::Inf("GDPR form was dismissed");
  EndConsentFlow();
}

void AdsManager::EndConsentFlow() {
  Logger::Inf("Android flow - can initialize ads");
  InitializeAds();
}

void AdsManager::InitializeAds() {
  bool enabled = AdsEnabled();
  Logger::Inf(std::string("Trying to initialize ads: enabled ") + TrueFalse(enabled));
  // With ads off the start still counts as finished: listeners are told and the flag is set, but
  // the service is not started and no unit is loaded.
  if (!enabled) {
    OnAdsInitialized.Raise();
    isInitialized_ = true;
    flowRunning_ = false;
    return;
  }
  engine::AdRequestConfiguration configuration;
  configuration.testDeviceIds = {"SIMULATOR", settings::kAdTestDevice1, settings::kAdTestDevice2};
  configuration.childDirectedTreatment = engine::kChildDirectedUnspecified;
  engine::IAdsService& ads = engine::AdsService::Instance();
  // Set before Initialize, so that it is in place when AdsStarted makes the first requests.
  ads.SetRequestConfiguration(configuration);
  ads.Initialize([queue = queue_, this](const std::string&) { queue->Post([this] { AdsStarted(); }); });
}

// Already on the main thread, at the frame after the service finished starting.
void AdsManager::AdsStarted() {
  OnAdsInitialized.Raise();
  isInitialized_ = true;
  flowRunning_ = false;
  // Loaded ahead of need, because ShowInterstitial and RequestReward show only what is already
  // held. The banner view is merely created here; ShowBanner loads its ad.
  RequestAndLoadInterstitialAd();
  CreateBannerView();
  RequestAndLoadRewardedInterstitialAd();
}

// Reaches the ads by way of the ATT prompt instead of the consent form: dismissing the prompt goes
// straight to InitializeAds.
void AdsManager::InitAttConsent() {
  Logger::Inf("Initializing ATT for iOs");
  engine::Transform* parent = attPanelHolder ? &attPanelHolder->transform() : nullptr;
  engine::GameObject* screen = attContextManagerPf.Instantiate(parent);
  attContextManager = screen ? screen->GetComponent<ContextScreenManager>() : nullptr;
  if (ContextScreenManager* m = attContextManager.Get()) {
    m->OnATTWasDismissed.Add([this] { ContextScreen_OnATTWasDismissed(); }, this);
  }
}

void AdsManager::ContextScreen_OnATTWasDismissed() {
  Logger::Inf("ATT prompt was dismissed");
  InitializeAds();
  if (ContextScreenManager* m = attContextManager.Get()) {
    // Unhooked before the screen is destroyed, so another signal from it cannot start the ads
    // again.
    m->OnATTWasDismissed.RemoveAll(this);
    engine::Destroy(&m->gameObject());
  }
  attContextManager = nullptr;
}

// ---- Units.

engine::AdEvents AdsManager::UnitEvents(const std::string& unit, std::function<void()> thenClosed,
                                        std::function<void()> thenFailedToShow) {
  // Builds the handlers for all three kinds of ad. Each log line begins with the unit's name, as
  // in "Banner ad loaded.", and thenClosed or thenFailedToShow, where given, runs after its line.
  // Events without an argument go through Later; those with an error or a value post by
  // themselves, carrying a copy, since the reference may not outlive the callback.
  auto status = [this](std::string line, std::function<void()> then = nullptr) {
    return Later([this, line = std::move(line), then = std::move(then)] {
      PrintStatus(line);
      if (then) then();
    });
  };
  const std::string ad = unit + " ad ";
  engine::AdEvents e;
  e.loaded = status(ad + "loaded.");
  e.impression = status(ad + "recorded an impression.");
  e.clicked = status(ad + "recorded a click.");
  e.opened = status(ad + "opening.");
  e.closed = status(ad + "closed.", std::move(thenClosed));
  e.failedToLoad = [queue = queue_, this, ad](const engine::AdError& error) {
    queue->Post([this, ad, error] { PrintStatus(ad + "failed to load with error: " + error.message); });
  };
  e.failedToShow = [queue = queue_, this, ad, then = std::move(thenFailedToShow)](const engine::AdError& error) {
    queue->Post([this, ad, error, then] {
      PrintStatus(ad + "failed to show with error: " + error.message);
      if (then) then();
    });
  };
  e.paid = [queue = queue_, this, ad](const engine::AdValue& value) {
    queue->Post([this, ad, value] { PrintPaid(ad + "received a paid event.", value); });
  };
  return e;
}

void AdsManager::ShowBanner() {
  if (!AdsEnabled()) {
    Logger::Inf("Ads disabled");
    return;
  }
  if (isInitialized_) {
    Logger::Inf("Show banner");
    LoadBannerAd();
    return;
  }
  Logger::Wrn(std::string("Ads not initialize yet isInitialized ") + TrueFalse(isInitialized_));
}

void AdsManager::LoadBannerAd() {
  if (bannerUnitId.empty()) {
    Logger::Wrn("Banner add id is empty '" + bannerUnitId + "'");
    return;
  }
  // HideBanner drops the view, so showing after hiding builds a new one. Creation can still yield
  // none, hence the second test below.
  if (!bannerView) CreateBannerView();
  Logger::Plain("Loading banner ad.");
  if (bannerView) bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::CreateBannerView() {
  if (bannerUnitId.empty()) {
    Logger::Wrn("Banner add id is empty " + bannerUnitId);
    return;
  }
  Logger::Inf("Creating banner view");
  // Destroys any earlier view first, so that this manager holds at most one banner.
  HideBanner();
  bannerView = engine::AdsService::Instance().CreateBannerView(bannerUnitId, engine::AdSize::Leaderboard(),
                                                                engine::AdPosition::Top);
  if (bannerView) bannerView->SetEvents(UnitEvents("Banner", nullptr, nullptr));
}

void AdsManager::HideBanner() {
  if (!bannerView) return;
  Logger::Inf("Destroying banner ad.");
  bannerView->Destroy();
  bannerView = nullptr;
}

void AdsManager::RequestAndLoadInterstitialAd() {
  if (interstitialUnitId.empty()) {
    Logger::Wrn("Interstitial add id is empty " + interstitialUnitId);
    return;
  }
  // The destroyed one stays held (and cannot be shown) until a new one has loaded.
  if (interstitialAd) interstitialAd->Destroy();
  engine::AdsService::Instance().LoadInterstitial(
      interstitialUnitId, CreateAdRequest(),
      [queue = queue_, this](std::shared_ptr<engine::IInterstitialAd> ad, std::optional<engine::AdError> error) {
        queue->Post([this, ad, error] { InterstitialLoaded(ad, error); });
      });
}

void AdsManager::InterstitialLoaded(std::shared_ptr<engine::IInterstitialAd> ad, std::optional<engine::AdError> error) {
  // A failed load is not repeated from here. The next request comes through AdsStarted, once
  // ShowInterstitial has found nothing ready and run the consent flow again.
  if (error) {
    Logger::Wrn("Interstitial ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    PrintStatus("Interstitial ad failed to load.");
    return;
  }
  PrintStatus("Interstitial ad loaded.");
  interstitialAd = ad;
  ad->SetEvents(UnitEvents(
      "Interstitial",
      [this] {
        // The next ad is requested before listeners hear of the close, so it is already on its way
        // when they act.
        RequestAndLoadInterstitialAd();
        OnInterstitialClosed.Raise();
      },
      nullptr));
}

void AdsManager::ShowInterstitial() {
  if (!AdsEnabled()) {
    Logger::Inf("Ads disabled");
    return;
  }
  // Holding an ad is not enough: it may be a destroyed one still waiting for its replacement,
  // which CanShowAd rules out.
  if (interstitialAd && interstitialAd->CanShowAd()) {
    Logger::Inf("Showing interstitial ad.");
    interstitialAd->Show();
    return;
  }
  Logger::Err(std::string("Interstitial ad is not ready yet - consentWasChecked ") + TrueFalse(ConsentWasChecked()));
  // A check still under way answers for itself; a second one would run beside it.
  if (!flowRunning_) CheckConsentStatus();
}

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
  if (rewardUnitId.empty()) {
    Logger::Wrn("Reward ad id is empty '" + rewardUnitId + "'");
    return;
  }
  PrintStatus("Requesting Rewarded ad.");
  // Stays true until RewardedLoaded, so that RewardedAdDone does not ask again for an ad that
  // RewardEarned has already requested.
  rewardedLoading_ = true;
  engine::AdsService::Instance().LoadRewardedInterstitial(
      rewardUnitId, CreateAdRequest(),
      [queue = queue_, this](std::shared_ptr<engine::IRewardedInterstitialAd> ad, std::optional<engine::AdError> error) {
        queue->Post([this, ad, error] { RewardedLoaded(ad, error); });
      });
}

void AdsManager::RewardedLoaded(std::shared_ptr<engine::IRewardedInterstitialAd> ad,
                                std::optional<engine::AdError> error) {
  // Lowered before the outcome is looked at, so a failed load does not block later requests.
  rewardedLoading_ = false;
  if (error) {
    PrintStatus("Rewarded ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    PrintStatus("Rewarded ad failed to load.");
    return;
  }
  PrintStatus("Rewarded ad loaded.");
  // The one replaced goes now, unless it is still on screen: then it goes when it closes.
  if (rewardedInterstitialAd && rewardedInterstitialAd != showingRewardedAd) rewardedInterstitialAd->Destroy();
  rewardedInterstitialAd = ad;
  // A raw pointer serves purely for comparison. Capturing the shared pointer would make the ad
  // keep itself alive through its own handlers.
  const engine::IRewardedInterstitialAd* self = ad.get();
  ad->SetEvents(UnitEvents(
      "Rewarded", [this, self] { RewardedAdDone(self); }, [this, self] { RewardedAdDone(self); }));
}

// Runs when a rewarded ad closes or fails to show. If a reward was earned and the next ad loaded
// before the close, the used ad is no longer the held one and is destroyed here. If that load is
// still under way, nothing more is asked for. If the ad closed without a reward, it is still the
// held one and a new request goes out.
void AdsManager::RewardedAdDone(const engine::IRewardedInterstitialAd* used) {
  if (showingRewardedAd.get() == used) {
    // Moving empties showingRewardedAd, while done keeps the ad alive until Destroy has been
    // called.
    std::shared_ptr<engine::IRewardedInterstitialAd> done = std::move(showingRewardedAd);
    if (done != rewardedInterstitialAd) {
      done->Destroy();  // replaced while it was on screen
      return;
    }
  }
  if (rewardedInterstitialAd.get() != used || rewardedLoading_) return;
  RequestAndLoadRewardedInterstitialAd();
}

// The callback runs only when a reward is granted. It is not called when ads are off, the id is
// empty, no ad is held or the ad closes early; of these, only having no ad raises
// OnReWardNotReady.
void AdsManager::RequestReward(std::function<void(int)> callback) {
  if (!AdsEnabled()) {
    Logger::Inf("Ads disabled");
    return;
  }
  if (rewardUnitId.empty()) {
    Logger::Wrn("Reward ad id is empty '" + rewardUnitId + "'");
    return;
  }
  if (rewardedInterstitialAd) {
    // Noted before Show, so that RewardedLoaded spares this ad if its replacement arrives while it
    // is on screen.
    showingRewardedAd = rewardedInterstitialAd;
    rewardedInterstitialAd->Show([queue = queue_, this, callback](const engine::AdReward& reward) {
      double value = reward.amount;
      queue->Post([this, value, callback] { RewardEarned(value, callback); });
    });
    return;
  }
  PrintStatus("Rewarded ad is not ready yet.");
  OnReWardNotReady.Raise();
}

void AdsManager::RewardEarned(double value, const std::function<void(int)>& callback) {
  int32_t amount = RewardAmount(value);
  PrintStatus("Rewarded ad granted a reward: " + std::to_string(amount));
  // Requested before the callback runs, so the next load does not depend on what the callback
  // does.
  RequestAndLoadRewardedInterstitialAd();
  if (callback) callback(amount);
}

}  // namespace game
