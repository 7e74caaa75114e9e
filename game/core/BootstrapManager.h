// Runs the launch sequence once, when the scene starts.
#pragma once

#include "engine/core/Event.h"
#include "game/core/AbstractSingleton.h"

namespace game {

class BootstrapManager : public AbstractSingleton<BootstrapManager> {
 public:
  BootstrapManager();

  engine::Event<> OnAdsInitialized;
  engine::Event<> OnNoInternetConnection;

  void ContinueToMainMenu();
  void AdsManager_OnAdsInitialized();

 protected:
  // After every object's creation-time registration.
  void Start() override;
  // The advertising manager's event belongs to its class and outlives this object.
  void OnDestroy() override;

 private:
  engine::Subscription adsSubscription_ = 0;
};

}  // namespace game
