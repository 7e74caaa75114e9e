// A frame-rate readout, refreshed once per measuring window of game time. It is a developer's
// aid: the label shows only while the developer overlay is on (F3 in a window).
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace game {

class OnScreenStats : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> fpsText;
  float pollingTime = 1;
  float time = 0;
  int frameCount = 0;
  static void DeclareFields(engine::Fields<OnScreenStats>& f);

  // One frame of `dt` seconds; Update passes the frame's game time.
  void CountFrame(float dt);

 protected:
  void Update() override;
};

}  // namespace game
