// The tracking pre-prompt: a screen explaining why the phone is about to ask about tracking,
// with one button to go on. Only the tracking path of the advertising manager creates it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class ContextScreenManager : public engine::Component {
 public:
  engine::Event<> OnATTWasDismissed;
  engine::Handle<engine::GameObject> frame;
  engine::Handle<engine::ui::Button> nextButton;
  static void DeclareFields(engine::Fields<ContextScreenManager>& f);

  void OnNextClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
