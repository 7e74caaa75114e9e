// The rate button: runs the app store's in-app review and remembers that the player was
// asked, so the rate-and-share prompt does not come again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/platform/ReviewService.h"
#include "game/ui/Widget.h"

namespace engine::ui {
class Button;
}

namespace game {

class RateWidget : public Widget {
 public:
  engine::Handle<engine::ui::Button> button;
  std::string iOsAppId;
  static void DeclareFields(engine::Fields<RateWidget>& f);

  RateWidget();
  // The review alone, without the click's sound, event and flag.
  void OpenReviewPrompt();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();
  engine::Coroutine ReviewSequence();

  std::unique_ptr<engine::IReviewClient> reviewManager;
  std::optional<engine::ReviewInfo> playReviewInfo;
};

}  // namespace game
