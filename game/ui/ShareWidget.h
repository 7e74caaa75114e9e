// The share button: opens the phone's share sheet with a message and the game's store page,
// and remembers that the player shared, so the rate-and-share prompt does not come again.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "game/ui/Widget.h"

namespace engine::ui {
class Button;
}

namespace game {

class ShareWidget : public Widget {
 public:
  engine::Handle<engine::ui::Button> button;
  std::string shareText = "Check out this awesome game! #MadeWithSDL #GameDev";
  std::string androidLink;  // the store page, on its own line after the message
  std::string iosLink;
  static void DeclareFields(engine::Fields<ShareWidget>& f);

  ShareWidget();
  void RequestShare();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Coroutine ShareSequence(std::string message);
};

}  // namespace game
