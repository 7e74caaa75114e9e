// The user-consent service: refreshes what the user agreed to, says whether a consent form
// is available and whether it must be shown, loads and shows it. Callbacks may come from any
// thread; receivers marshal them.
//
// Forms: the desktop stand-in (a dialog in the game's window, the answer kept in the data
// folder) and a scripted one for tests. Reach the installed one with ConsentService::Instance().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Service.h"

namespace engine {

struct ConsentError {
  std::string text;     // the error as the service writes it
  std::string message;  // the explanation
  int code = 0;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ToString(ConsentStatus status);

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class IConsentForm {
 public:
  virtual ~IConsentForm() = default;
  // `dismissed` runs once the user has answered, or with the reason it could not be shown.
  virtual void Show(std::function<void(std::optional<ConsentError>)> dismissed) = 0;
};

class IConsentService {
 public:
  virtual ~IConsentService() = default;
  // Forgets what the user answered before.
  virtual void Reset() = 0;
  virtual void Update(const ConsentRequestParameters& parameters,
                      std::function<void(std::optional<ConsentError>)> done) = 0;
  // Meaningful after a successful update.
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus Status() const = 0;
  virtual void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) = 0;
};

using ConsentService = Service<IConsentService>;

}  // namespace engine
