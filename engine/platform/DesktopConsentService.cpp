/*
 * Answers consent questions from two facts: whether the last update found a network, and whether
 * an answer is stored under one preference key. Update has to succeed before the status or form
 * availability says anything useful. The form then writes the player's choice to the preference
 * store, and the next status query reads it from there, so the form and the service share no
 * object.
 */
#include "engine/platform/DesktopConsentService.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StandInPanel.h"
#include "engine/render/Palette.h"

namespace engine {

template <>
std::unique_ptr<IConsentService> Service<IConsentService>::MakeDesktop() {
  return std::make_unique<DesktopConsentService>();
}

namespace {

using palette::Hex;

const ConsentError kOffline{"Error", "Network error: the consent information could not be refreshed.", 2};

// Looks only at whether the key exists, so "refused" and "managed" count as answered just like
// "consented".
bool Answered() { return PreferenceStore::Shared().HasKey(DesktopConsentService::kAnswerKey); }

class DesktopConsentForm : public IConsentForm {
 public:
  void Show(std::function<void(std::optional<ConsentError>)> dismissed) override {
    StandInPanel* p = StandInPanel::Open("Stand-in consent form");
    if (!p) {
      if (dismissed) dismissed(ConsentError{"Error", "There is no window to show the form in.", 1});
      return;
    }
    Handle<StandInPanel> panel(p);
    // Builds one click handler per button. Each keeps the bare choice pointer, so answer must be
    // given string literals or other text that outlives the panel.
    auto answer = [panel, dismissed](const char* choice) {
      return [panel, dismissed, choice] {
        StandInPanel* open = panel.Get();
        // A second click while the panel is closing must not overwrite the stored choice or run
        // dismissed twice.
        if (!open || open->closing()) return;
        PreferenceStore& store = PreferenceStore::Shared();
        store.SetString(DesktopConsentService::kAnswerKey, choice);
        // The choice is stored and flushed before dismissed runs, so a handler that asks for
        // Status() already gets Obtained if the last update succeeded.
        store.Flush();
        open->Close();
        if (dismissed) dismissed(std::nullopt);
      };
    };
    p->Backdrop(Hex(0x05070b, 0.78f));
    GameObject* card = p->Box(nullptr, "Card", {0.5f, 0.5f}, {0, 0}, {1240, 700}, palette::kPanel, 44, Hex(0x46556e));
    p->Label(card, "We value your privacy", 64, palette::kText, {0.5f, 1}, {0, -60}, {1100, 100}, true);
    p->Label(card,
             "With your consent, this game and its advertising partners use data from your device, such as "
             "identifiers and what you do in the game, to show you advertisements that suit you and to "
             "measure them. You can change your choice later.",
             38, palette::kTextDim, {0.5f, 1}, {0, -190}, {1080, 230});
    const Vec2 size{360, 120};
    p->AddButton(card, "ManageButton", "Manage", palette::kPanelLight, {0.5f, 0}, {-390, 70}, size, answer("managed"));
    p->AddButton(card, "RefuseButton", "Do not consent", palette::kPanelLight, {0.5f, 0}, {0, 70}, size,
                 answer("refused"));
    p->AddButton(card, "ConsentButton", "Consent", palette::kButton, {0.5f, 0}, {390, 70}, size, answer("consented"));
  }
};

}  // namespace

void DesktopConsentService::Reset() {
  PreferenceStore& store = PreferenceStore::Shared();
  store.DeleteKey(kAnswerKey);
  store.Flush();
  // Besides the answer, the update is forgotten too: Status() is Unknown until the next successful
  // Update, then Required.
  updated_ = false;
}

void DesktopConsentService::Update(const ConsentRequestParameters&,
                                   std::function<void(std::optional<ConsentError>)> done) {
  // A failed update also undoes an earlier success, so Status() falls back to Unknown even with an
  // answer stored.
  updated_ = IsNetworkReachable();
  if (done) done(updated_ ? std::nullopt : std::optional<ConsentError>(kOffline));
}

bool DesktopConsentService::IsConsentFormAvailable() const { return updated_; }

ConsentStatus DesktopConsentService::Status() const {
  if (!updated_) return ConsentStatus::Unknown;
  return Answered() ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void DesktopConsentService::LoadForm(
    std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) {
  if (!done) return;
  // Checks the network afresh and does not look at updated_, so a form can be loaded without a
  // prior Update.
  if (!IsNetworkReachable()) return done(nullptr, kOffline);
  done(std::make_shared<DesktopConsentForm>(), std::nullopt);
}

}  // namespace engine
