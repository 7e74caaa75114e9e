/*
 * Plays back a consent service from a script: each call is journalled first, then its outcome is
 * read from the shared state, and last the callback goes to the delivery, which decides when and
 * on which thread it runs. Forms share that state with the service, so showing one changes the
 * status the service reports.
 */
#include "engine/platform/ScriptedConsentService.h"

namespace engine {

// Answered once: the user agrees, and from then on nothing is required.
class ScriptedConsentService::Form : public IConsentForm {
 public:
  explicit Form(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void Show(std::function<void(std::optional<ConsentError>)> dismissed) override {
    state_->journal.Add("Form.Show");
    std::optional<ConsentError> error = state_->script.showError;
    // The status changes when Show is called, not when the callback runs, so under held delivery
    // it reads Obtained before `dismissed` is answered. With showError set it stays as it was.
    if (!error) state_->script.status = ConsentStatus::Obtained;
    if (dismissed) state_->delivery.Deliver([dismissed, error] { dismissed(error); });
  }

 private:
  std::shared_ptr<State> state_;
};

void ScriptedConsentService::Reset() {
  state_->journal.Add("Reset");
  // Only the status goes back; scripted errors, remaining load failures and the journal stay.
  state_->script.status = ConsentStatus::Unknown;
}

void ScriptedConsentService::Update(const ConsentRequestParameters& parameters,
                                    std::function<void(std::optional<ConsentError>)> done) {
  lastParameters = parameters;
  state_->journal.Add(std::string("Update underAge=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false"));
  // Copied now, so a later change to the script does not alter an answer still held.
  std::optional<ConsentError> error = state_->script.updateError;
  if (done) state_->delivery.Deliver([done, error] { done(error); });
}

void ScriptedConsentService::LoadForm(
    std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) {
  state_->journal.Add("LoadForm");
  std::shared_ptr<IConsentForm> form;
  std::optional<ConsentError> error;
  // With loadFailures at 2, two calls answer loadError with a null form and the third gets a form.
  // A call without a callback uses up a failure too.
  if (state_->script.loadFailures > 0) {
    --state_->script.loadFailures;
    error = state_->script.loadError;
  } else {
    form = std::make_shared<Form>(state_);
  }
  if (done) state_->delivery.Deliver([done, form, error] { done(form, error); });
}

}  // namespace engine
