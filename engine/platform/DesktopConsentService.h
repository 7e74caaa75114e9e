// The consent service's desktop stand-in: a consent dialog in the game's window with the
// choices a phone's form offers. The answer is kept in the preference store, as the phone
// service keeps its own, so the dialog is required until the player has answered once.
// Without a network the information cannot be refreshed, as on a phone.
#pragma once

#include <memory>

#include "engine/platform/ConsentService.h"

namespace engine {

class DesktopConsentService : public IConsentService {
 public:
  static constexpr const char* kAnswerKey = "consent.answer";

  void Reset() override;
  void Update(const ConsentRequestParameters& parameters,
              std::function<void(std::optional<ConsentError>)> done) override;
  bool IsConsentFormAvailable() const override;
  ConsentStatus Status() const override;
  void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) override;

 private:
  bool updated_ = false;
};

}  // namespace engine
