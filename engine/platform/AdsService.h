// The advertising service: start-up, a request configuration, and three kinds of unit (a
// banner view, interstitials and rewarded interstitials) with their load, show and event
// calls. Callbacks and events may come from any thread; receivers marshal them.
//
// Forms: the desktop stand-in (panels drawn in the game's own window, nothing sent over the
// network) and a scripted one for tests. Reach the installed one with AdsService::Instance().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Service.h"

namespace engine {

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

// Revenue reported for an impression.
struct AdValue {
  std::string currencyCode;
  int64_t value = 0;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize Leaderboard() { return {728, 90}; }
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

inline constexpr const char* kChildDirectedUnspecified = "unspecified";

struct AdRequestConfiguration {
  std::vector<std::string> testDeviceIds;
  std::string childDirectedTreatment = kChildDirectedUnspecified;
};

// What each unit reports. Any of them may be left empty.
struct AdEvents {
  std::function<void()> loaded;                     // banners only
  std::function<void(const AdError&)> failedToLoad;  // banners only
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;  // full-screen units only
  std::function<void(const AdValue&)> paid;
};

class IBannerView {
 public:
  virtual ~IBannerView() = default;
  virtual void SetEvents(AdEvents events) = 0;
  // Shown once it has loaded.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
};

class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual void SetEvents(AdEvents events) = 0;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class IRewardedInterstitialAd {
 public:
  virtual ~IRewardedInterstitialAd() = default;
  virtual void SetEvents(AdEvents events) = 0;
  // `onReward` runs when the user has earned the reward, before the ad closes.
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
  virtual void Destroy() = 0;
};

// A load answers with an ad, or with an error, or with neither (no fill).
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual void SetIosAppPauseOnBackground(bool pause) = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool mainThread) = 0;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  // `done` receives a status text that callers may ignore.
  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<IInterstitialAd> done) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        AdLoadCallback<IRewardedInterstitialAd> done) = 0;
};

using AdsService = Service<IAdsService>;

// Error codes both forms use, after the phone service's own.
namespace ad_error {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kAlreadyUsed = 4;
}  // namespace ad_error

}  // namespace engine
