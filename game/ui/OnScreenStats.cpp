#include "game/ui/OnScreenStats.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

namespace game {

REGISTER_COMPONENT(OnScreenStats)

void OnScreenStats::DeclareFields(engine::Fields<OnScreenStats>& f) {
  f.Add("fpsText", &OnScreenStats::fpsText).Add("pollingTime", &OnScreenStats::pollingTime);
}

// The field `time` hides the clock accessor here.
void OnScreenStats::Update() {
  if (auto* t = fpsText.Get()) {
    engine::RenderSystem* render = scene().GetSystem<engine::RenderSystem>();
    bool shown = render && render->developerOverlay;
    if (t->enabled() != shown) t->SetEnabled(shown);
  }
  CountFrame(engine::Component::time().deltaTime);
}

void OnScreenStats::CountFrame(float dt) {
  time += dt;
  ++frameCount;
  if (time < pollingTime) return;
  // Halves go to the even number, as the default rounding mode does.
  long fps = std::lrint(static_cast<double>(frameCount) / static_cast<double>(time));
  if (auto* t = fpsText.Get()) t->SetText(std::to_string(fps) + " FPS");
  frameCount = 0;
  time -= pollingTime;
}

}  // namespace game
