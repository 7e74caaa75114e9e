#include "game/ads/ContextScreenManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/Logger.h"

namespace game {

REGISTER_COMPONENT(ContextScreenManager)

void ContextScreenManager::DeclareFields(engine::Fields<ContextScreenManager>& f) {
  f.Add("frame", &ContextScreenManager::frame).Add("nextButton", &ContextScreenManager::nextButton);
}

void ContextScreenManager::Awake() {
  if (auto* b = nextButton.Get()) b->onClick.AddListener([this] { OnNextClicked(); }, this);
}

void ContextScreenManager::OnDestroy() {
  if (auto* b = nextButton.Get()) b->onClick.RemoveListeners(this);
}

// Off the phone that asks about tracking there is no answer to wait for.
void ContextScreenManager::OnNextClicked() {
  Logger::Inf("Next clicked");
  Logger::Inf("Not iOs - bypassing status waiting");
  OnATTWasDismissed.Raise();
}

}  // namespace game
