#include "engine/platform/DesktopAdsService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/Network.h"
#include "engine/platform/StandInPanel.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Supplies the desktop implementation for Service<IAdsService>; the returned unique_ptr hands over
// ownership.
template <>
std::unique_ptr<IAdsService> Service<IAdsService>::MakeDesktop() {
  return std::make_unique<DesktopAdsService>();
}

namespace {

using palette::Hex;

const AdError kOffline{ad_error::kNetwork, "Network error: no connection to the advertising service."};

void Fire(const std::function<void()>& event) {
  if (event) event();
}

// The little yellow "Ad" badge every stand-in advertisement carries.
void Badge(StandInPanel& p, GameObject* parent, Vec2 anchor, Vec2 position) {
  GameObject* badge = p.Box(parent, "Badge", anchor, position, {74, 44}, palette::kYellow, 10);
  p.Label(badge, "Ad", 30, Hex(0x3a2a05), {0.5f, 0.5f}, {0, 0}, {74, 44}, true);
}

// Must be owned by a shared_ptr, as CreateBannerView arranges, because Build relies on
// weak_from_this. Once destroyed, a banner ignores further loads without raising an event.
class DesktopBannerView : public IBannerView, public std::enable_shared_from_this<DesktopBannerView> {
 public:
  DesktopBannerView(AdSize size, AdPosition position) : size_(size), position_(position) {}
  ~DesktopBannerView() override { ClosePanel(); }
  void SetEvents(AdEvents events) override { events_ = std::move(events); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    if (!IsNetworkReachable()) {
      if (events_.failedToLoad) events_.failedToLoad(kOffline);
      return;
    }
    // A repeated load keeps the bar already on screen and only raises the events again. A load
    // that fails offline returns earlier and leaves an existing bar in place.
    if (!panel_) Build();
    Fire(events_.loaded);
    Fire(events_.impression);
  }
  void Destroy() override {
    destroyed_ = true;
    ClosePanel();
  }

 private:
  void Build() {
    StandInPanel* p = StandInPanel::Open("Stand-in banner");
    if (!p) return;
    panel_ = p;
    Vec2 size{static_cast<float>(size_.width), static_cast<float>(size_.height)};
    // The anchor's y is 1 for Top; every other position puts the bar at the bottom edge, y = 0.
    Vec2 edge{0.5f, position_ == AdPosition::Top ? 1.0f : 0.0f};
    GameObject* bar = p->Box(nullptr, "Banner", edge, {0, 0}, size, Hex(0xfdf6e3), 6, Hex(0xc9951e));
    // A strong pointer here would let the panel's button keep the banner alive, and its destructor
    // could not close the panel when the last outside owner lets go.
    std::weak_ptr<DesktopBannerView> self = weak_from_this();
    bar->AddComponent<ui::Button>()->onClick.AddListener([self] {
      // Locking keeps the banner alive through all three events, even if a handler drops its last
      // other reference. The click opens no page, so opened is followed at once by closed.
      if (auto b = self.lock()) {
        Fire(b->events_.clicked);
        Fire(b->events_.opened);
        Fire(b->events_.closed);
      }
    });
    Badge(*p, bar, {0, 0.5f}, {14, 0});
    p->Label(bar, "Test advertisement", 36, Hex(0x2b3a55), {0.5f, 0.5f}, {20, 12}, {560, 46}, true);
    p->Label(bar, "Banner stand-in \xC2\xB7 " + std::to_string(size_.width) + " \xC3\x97 " +
                      std::to_string(size_.height),
             24, Hex(0x55708f), {0.5f, 0.5f}, {20, -22}, {560, 30});
  }
  void ClosePanel() {
    // Clearing the handle means a repeated call, such as Destroy followed by the destructor, has
    // no panel left to close.
    if (StandInPanel* p = panel_.Get()) p->Close();
    panel_ = nullptr;
  }

  AdSize size_;
  AdPosition position_;
  AdEvents events_;
  Handle<StandInPanel> panel_;
  bool destroyed_ = false;
};

// A full-screen advertisement: shown once; the panel stays until the user closes it.
class DesktopFullScreenAd {
 protected:
  // Protected and not virtual: the ads are never deleted through this helper base, only through
  // their own type or interface.
  ~DesktopFullScreenAd() { ClosePanel(); }
  // Gate at the start of Show. A refused ad raises failedToShow with the reason, and destroyed
  // wins over already shown when both hold.
  bool Usable(AdEvents& events) {
    if (!shown_ && !destroyed_) return true;
    if (events.failedToShow) {
      events.failedToShow(destroyed_ ? AdError{ad_error::kInternal, "The ad has been destroyed."}
                                     : AdError{ad_error::kAlreadyUsed, "The ad has already been shown."});
    }
    return false;
  }
  // The common frame: a dark screen, a card with the badge and a title; returns the card.
  GameObject* Frame(StandInPanel& p, const std::string& title, const std::string& body) {
    p.Backdrop(Hex(0x05070b, 0.94f));
    GameObject* card = p.Box(nullptr, "Card", {0.5f, 0.5f}, {0, 40}, {1280, 720}, palette::kPanel, 44,
                             Hex(0x46556e));
    Badge(p, card, {0, 1}, {36, -36});
    p.Label(card, title, 84, palette::kText, {0.5f, 1}, {0, -150}, {1100, 110}, true);
    p.Label(card, body, 40, palette::kTextDim, {0.5f, 1}, {0, -290}, {1000, 120});
    return card;
  }
  void ClosePanel() {
    if (StandInPanel* p = panel_.Get()) p->Close();
    panel_ = nullptr;
  }
  Handle<StandInPanel> panel_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class DesktopInterstitialAd : public IInterstitialAd,
                              public DesktopFullScreenAd,
                              public std::enable_shared_from_this<DesktopInterstitialAd> {
 public:
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override {
    destroyed_ = true;
    ClosePanel();
  }
  void Show() override {
    if (!Usable(events_)) return;
    StandInPanel* p = StandInPanel::Open("Stand-in interstitial");
    if (!p) return;
    // Set only once a panel exists, so a Show that finds none does not use up the ad. It is never
    // cleared: showing another advertisement takes another load.
    shown_ = true;
    panel_ = p;
    std::weak_ptr<DesktopInterstitialAd> self = weak_from_this();
    GameObject* card = Frame(*p, "Test advertisement", "Interstitial stand-in: a phone would show a full-screen advertisement here.");
    p->AddButton(card, "Visit", "Learn more", palette::kButton, {0.5f, 0}, {0, 70}, {420, 120}, [self] {
      if (auto ad = self.lock()) Fire(ad->events_.clicked);
    });
    ui::Button* close = p->AddButton(card, "Close", "", palette::kPanelLight, {1, 1}, {-30, -30}, {300, 96}, [self] {
      if (auto ad = self.lock()) ad->UserCloses();
    });
    // The close button exists from the start but stays disabled until the countdown in onUpdate
    // runs out.
    close->SetInteractable(false);
    Handle<ui::Button> closeHandle(close);
    ui::Text* label = close->GetComponentInChildren<ui::Text>();
    Handle<ui::Text> labelHandle(label);
    // Shared because showLeft and onUpdate each keep a copy of the pointer and must see the same
    // count; a float captured by value would leave the label at its first number.
    auto left = std::make_shared<float>(DesktopAdsService::kInterstitialCloseDelay);
    auto showLeft = [labelHandle, left] {
      // Rounding up keeps the label from reading 0 while the button is still disabled: 2.5 left
      // shows 3, and 0.1 left shows 1.
      if (ui::Text* t = labelHandle.Get()) t->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(*left))));
    };
    showLeft();
    p->onUpdate = [left, showLeft, closeHandle, labelHandle](float dt) {
      // Once the count has run out, later updates do nothing. With steps of 0.5, the sixth update
      // takes 3 down to 0 and enables the button.
      if (*left <= 0) return;
      *left -= dt;
      if (*left > 0) return showLeft();
      if (ui::Button* b = closeHandle.Get()) b->SetInteractable(true);
      if (ui::Text* t = labelHandle.Get()) t->SetText("Close \xE2\x9C\x95");
    };
    // Raised last, when the panel is fully built, since a handler may call Destroy and the code
    // below no longer touches the panel.
    Fire(events_.opened);
    Fire(events_.impression);
  }

 private:
  // Only the player's own close raises closed; Destroy and the destructor take the panel away
  // silently. The panel is told to close before the handler runs.
  void UserCloses() {
    ClosePanel();
    Fire(events_.closed);
  }
  AdEvents events_;
};

class DesktopRewardedAd : public IRewardedInterstitialAd,
                          public DesktopFullScreenAd,
                          public std::enable_shared_from_this<DesktopRewardedAd> {
 public:
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Destroy() override {
    destroyed_ = true;
    ClosePanel();
  }
  void Show(std::function<void(const AdReward&)> onReward) override {
    if (!Usable(events_)) return;
    StandInPanel* p = StandInPanel::Open("Stand-in rewarded video");
    if (!p) return;
    shown_ = true;
    panel_ = p;
    onReward_ = std::move(onReward);
    std::weak_ptr<DesktopRewardedAd> self = weak_from_this();
    GameObject* card = Frame(*p, "Rewarded video",
                             "Watch to the end to earn " + std::to_string(static_cast<int>(kRewardAmount)) +
                                 " coins. Closing early earns nothing.");
    GameObject* track = p->Box(card, "Track", {0.5f, 0}, {0, 250}, {900, 36}, palette::kPanelLight, 18);
    GameObject* fill = p->Box(track, "Fill", {0, 0.5f}, {0, 0}, {0, 36}, palette::kCoin, 18);
    Handle<ui::RectTransform> fillRect(fill->GetComponent<ui::RectTransform>());
    ui::Button* close = p->AddButton(card, "Close", "Close early", palette::kPanelLight, {0.5f, 0}, {0, 70},
                                     {420, 120}, [self] {
                                       if (auto ad = self.lock()) ad->UserCloses();
                                     });
    Handle<ui::Text> label(close->GetComponentInChildren<ui::Text>());
    auto watched = std::make_shared<float>(0.0f);
    p->onUpdate = [self, watched, fillRect, label](float dt) {
      if (*watched >= kRewardedLength) return;
      *watched = std::min(kRewardedLength, *watched + dt);
      if (ui::RectTransform* r = fillRect.Get()) r->SetSizeDelta({900 * *watched / kRewardedLength, 36});
      if (*watched < kRewardedLength) return;
      if (ui::Text* t = label.Get()) t->SetText("Close \xE2\x9C\x95");
      if (auto ad = self.lock()) ad->Earned();
    };
    Fire(events_.opened);
    Fire(events_.impression);
  }

 private:
  static constexpr float kRewardedLength = DesktopAdsService::kRewardedLength;
  static constexpr double kRewardAmount = DesktopAdsService::kRewardAmount;
  void Earned() {
    // The callback is moved out before it runs, so it can be called only once. A moved-from
    // std::function has no specified content, hence the explicit reset after it.
    if (auto reward = std::move(onReward_)) reward(AdReward{"coins", kRewardAmount});
    onReward_ = nullptr;
  }
  void UserCloses() {
    // Dropping the callback is what makes an early close earn nothing: a later Earned finds
    // nothing to call. After a full watch it is already empty.
    onReward_ = nullptr;
    ClosePanel();
    Fire(events_.closed);
  }
  AdEvents events_;
  std::function<void(const AdReward&)> onReward_;
};

}  // namespace

void DesktopAdsService::Initialize(std::function<void(const std::string&)> done) {
  if (done) done(IsNetworkReachable() ? "ready" : "no network");
}

std::shared_ptr<IBannerView> DesktopAdsService::CreateBannerView(const std::string&, AdSize size,
                                                                 AdPosition position) {
  return std::make_shared<DesktopBannerView>(size, position);
}

// The callback runs inside this call, so a caller must be ready for the result before
// LoadInterstitial returns. Offline it gets a null ad with the error; otherwise an ad and no
// error.
void DesktopAdsService::LoadInterstitial(const std::string&, const AdRequest&, AdLoadCallback<IInterstitialAd> done) {
  if (!done) return;
  if (!IsNetworkReachable()) return done(nullptr, kOffline);
  done(std::make_shared<DesktopInterstitialAd>(), std::nullopt);
}

void DesktopAdsService::LoadRewardedInterstitial(const std::string&, const AdRequest&,
                                                 AdLoadCallback<IRewardedInterstitialAd> done) {
  if (!done) return;
  if (!IsNetworkReachable()) return done(nullptr, kOffline);
  done(std::make_shared<DesktopRewardedAd>(), std::nullopt);
}

}  // namespace engine
