// The consent service as a test scripts it: an update that fails or not, a form that is
// available or not, loads that fail a number of times before they succeed, a status that
// requires the form or not, and a show that fails or is answered. Every call is journalled.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ConsentService.h"
#include "engine/platform/ScriptedDelivery.h"

namespace engine {

struct ScriptedConsentScript {
  std::optional<ConsentError> updateError;
  bool formAvailable = true;
  int loadFailures = 0;  // loads that fail before one succeeds
  ConsentError loadError{"Error", "Network error", 2};
  ConsentStatus status = ConsentStatus::Required;
  std::optional<ConsentError> showError;
};

class ScriptedConsentService : public IConsentService {
 public:
  ScriptedConsentService() : state_(std::make_shared<State>()) {}

  ScriptedConsentScript& script() { return state_->script; }
  ScriptedDelivery& delivery() { return state_->delivery; }
  const std::vector<std::string>& journal() const { return state_->journal.calls; }
  void ClearJournal() { state_->journal.Clear(); }
  std::optional<ConsentRequestParameters> lastParameters;

  void Reset() override;
  void Update(const ConsentRequestParameters& parameters,
              std::function<void(std::optional<ConsentError>)> done) override;
  bool IsConsentFormAvailable() const override { return state_->script.formAvailable; }
  ConsentStatus Status() const override { return state_->script.status; }
  void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) override;

 private:
  struct State {
    ScriptedConsentScript script;
    ScriptedDelivery delivery;
    ScriptedJournal journal;
  };
  class Form;
  std::shared_ptr<State> state_;
};

}  // namespace engine
