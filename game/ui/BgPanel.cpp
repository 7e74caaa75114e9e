/*
 * Makes the cover image catch the pointer from the start of the enter animation until the exit
 * animation has ended, so both animations block presses.
 */
#include "game/ui/BgPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace game {

REGISTER_COMPONENT(BgPanel)

void BgPanel::DeclareFields(engine::Fields<BgPanel>& f) { f.Inherit<UIPanel>().Add("image", &BgPanel::image); }

void BgPanel::OnEnterAnimationStarted() {
  if (auto* i = image.Get()) i->raycastTarget = true;
}

void BgPanel::OnExitAnimationFinished() {
  if (auto* i = image.Get()) i->raycastTarget = false;
}

}  // namespace game
