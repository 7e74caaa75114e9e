/*
 * Plays an advertising service from a script: loads, shows and destroys go into a journal, the
 * script picks the outcome, and callbacks are handed to a ScriptedDelivery rather than called
 * directly. The service and its units hold the same state through a shared pointer, so a script
 * changed later also affects units that already exist. Full-screen ads go through BeginShow, which
 * lets each one show once, and the User methods raise the events a player would cause.
 */
#include "engine/platform/ScriptedAdsService.h"

namespace engine {
namespace {

void Send(ScriptedDelivery& delivery, const std::function<void()>& event) {
  if (event) delivery.Deliver(event);
}
// The handler and its argument are captured by value, so they outlive the caller, and a later
// SetEvents does not alter an event already handed over.
template <class A>
void Send(ScriptedDelivery& delivery, const std::function<void(const A&)>& event, A arg) {
  if (event) delivery.Deliver([event, arg] { event(arg); });
}

const char* PositionName(AdPosition p) { return p == AdPosition::Top ? "Top" : "Bottom"; }

}  // namespace

// The comma is added only once there is text before it: "a" and "b" give "a,b", and no keywords
// give an empty string.
std::string JoinKeywords(const AdRequest& request) {
  std::string out;
  for (const auto& k : request.keywords) out += (out.empty() ? "" : ",") + k;
  return out;
}

ScriptedBannerView::ScriptedBannerView(std::shared_ptr<ScriptedAdState> state, std::string id, AdSize s,
                                       AdPosition p)
    : unitId(std::move(id)), size(s), position(p), state_(std::move(state)) {}

void ScriptedBannerView::LoadAd(const AdRequest& request) {
  state_->journal.Add("Banner.LoadAd " + JoinKeywords(request));
  // The call is journalled even on a destroyed banner, but no event follows.
  if (destroyed_) return;
  const auto& unit = state_->script.banner;
  switch (unit.load) {
    case ScriptedAdScript::Load::Ok:
      // Set before the events go out, so a handler for them already sees showing() as true. A
      // banner has no separate show step, which is why the impression follows the load at once.
      loaded_ = true;
      Send(state_->delivery, events_.loaded);
      Send(state_->delivery, events_.impression);
      if (state_->script.paidOnImpression) Send(state_->delivery, events_.paid, *state_->script.paidOnImpression);
      break;
    // A failed load leaves loaded_ alone, so a banner that was already showing keeps showing.
    case ScriptedAdScript::Load::Error:
      Send(state_->delivery, events_.failedToLoad, unit.loadError);
      break;
    case ScriptedAdScript::Load::NoFill:
      Send(state_->delivery, events_.failedToLoad, AdError{ad_error::kNoFill, "No fill."});
      break;
  }
}

void ScriptedBannerView::Destroy() {
  state_->journal.Add("Banner.Destroy");
  destroyed_ = true;
}

// One click stands for the whole trip: the ad is clicked, opens and is closed again.
void ScriptedBannerView::UserClicks() {
  Send(state_->delivery, events_.clicked);
  Send(state_->delivery, events_.opened);
  Send(state_->delivery, events_.closed);
}

bool ScriptedFullScreenAd::BeginShow() {
  state_->journal.Add(kind_ + ".Show");
  // Later checks overwrite earlier ones, so "already shown" beats "destroyed", which beats the
  // scripted error. An ad that was shown and then destroyed reports kAlreadyUsed.
  std::optional<AdError> error = state_->script.showError;
  if (destroyed_) error = AdError{ad_error::kInternal, "The ad has been destroyed."};
  if (shown_) error = AdError{ad_error::kAlreadyUsed, "The ad has already been shown."};
  if (error) {
    Send(state_->delivery, events_.failedToShow, *error);
    return false;
  }
  // Not reached on a refused show, so an ad stopped by the scripted error can be shown once that
  // error is cleared.
  shown_ = true;
  Send(state_->delivery, events_.opened);
  Send(state_->delivery, events_.impression);
  if (state_->script.paidOnImpression) Send(state_->delivery, events_.paid, *state_->script.paidOnImpression);
  return true;
}

// Sends no closed event; that comes only from UserCloses.
void ScriptedFullScreenAd::EndShowAndDestroy() {
  state_->journal.Add(kind_ + ".Destroy");
  destroyed_ = true;
}

void ScriptedFullScreenAd::UserClicks() { Send(state_->delivery, events_.clicked); }
void ScriptedFullScreenAd::UserCloses() { Send(state_->delivery, events_.closed); }

// The script's canShow affects only this answer. Show does not consult it, so a test can have an
// ad that claims to be ready and still fails through showError.
bool ScriptedInterstitialAd::CanShowAd() const { return state_->script.canShow && !shown_ && !destroyed_; }

void ScriptedRewardedAd::Show(std::function<void(const AdReward&)> onReward) {
  // The reward handler is kept only if the show began, so UserEarns has no effect on an ad that
  // was never shown. A refused second Show leaves the first handler in place.
  if (BeginShow()) onReward_ = std::move(onReward);
}

void ScriptedRewardedAd::UserEarns(double amount) {
  if (onReward_) Send(state_->delivery, onReward_, AdReward{"coins", amount});
}

void ScriptedAdsService::SetIosAppPauseOnBackground(bool pause) {
  state_->journal.Add(std::string("SetIosAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void ScriptedAdsService::SetRaiseAdEventsOnMainThread(bool mainThread) {
  state_->journal.Add(std::string("SetRaiseAdEventsOnMainThread ") + (mainThread ? "true" : "false"));
}

void ScriptedAdsService::SetRequestConfiguration(const AdRequestConfiguration& c) {
  // Kept whole for the test to inspect, since the journal line holds only the device ids and the
  // child-directed setting.
  configuration = c;
  std::string ids;
  for (const auto& id : c.testDeviceIds) ids += (ids.empty() ? "" : ",") + id;
  state_->journal.Add("SetRequestConfiguration " + ids + " " + c.childDirectedTreatment);
}

void ScriptedAdsService::Initialize(std::function<void(const std::string&)> done) {
  state_->journal.Add("Initialize");
  // Initialization has no scripted failure: a given callback gets "ready".
  if (done) state_->delivery.Deliver([done] { done("ready"); });
}

std::shared_ptr<IBannerView> ScriptedAdsService::CreateBannerView(const std::string& unitId, AdSize size,
                                                                  AdPosition position) {
  state_->journal.Add("CreateBannerView " + unitId + " " + std::to_string(size.width) + "x" +
                      std::to_string(size.height) + " " + PositionName(position));
  // The list shares ownership, so a test can still reach a banner after the game has let go of it.
  banners.push_back(std::make_shared<ScriptedBannerView>(state_, unitId, size, position));
  return banners.back();
}

namespace {
// Ok delivers an ad without an error, Error an error without an ad, and NoFill neither, so a
// callback must cope with both being empty. This differs from banners, where no fill arrives as an
// error.
template <class Ad, class Concrete>
void ScriptLoad(const std::shared_ptr<ScriptedAdState>& state, const ScriptedAdScript::Unit& unit,
                std::vector<std::shared_ptr<Concrete>>& made, const std::string& unitId,
                AdLoadCallback<Ad> done) {
  std::shared_ptr<Ad> ad;
  std::optional<AdError> error;
  if (unit.load == ScriptedAdScript::Load::Ok) {
    // Listed before the callback is handed over and even when there is none, so the test can find
    // the ad either way. Both pointers refer to the same object.
    made.push_back(std::make_shared<Concrete>(state, unitId));
    ad = made.back();
  } else if (unit.load == ScriptedAdScript::Load::Error) {
    error = unit.loadError;
  }
  if (done) state->delivery.Deliver([done, ad, error] { done(ad, error); });
}
}  // namespace

void ScriptedAdsService::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                          AdLoadCallback<IInterstitialAd> done) {
  state_->journal.Add("LoadInterstitial " + unitId + " " + JoinKeywords(request));
  ScriptLoad<IInterstitialAd>(state_, state_->script.interstitial, interstitials, unitId, std::move(done));
}

void ScriptedAdsService::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                                  AdLoadCallback<IRewardedInterstitialAd> done) {
  state_->journal.Add("LoadRewardedInterstitial " + unitId + " " + JoinKeywords(request));
  ScriptLoad<IRewardedInterstitialAd>(state_, state_->script.rewarded, rewardedAds, unitId, std::move(done));
}

}  // namespace engine
