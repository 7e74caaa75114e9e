/*
 * Adds the "remind me later" answer to a dismissible dialog: the click is counted in storage, the
 * exit transition starts, and an event is logged with the stored score.
 */
#include "game/ui/RateSharePoppupDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(RateSharePoppupDialog)

void RateSharePoppupDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  if (b.gameObject().name() != kRemindMeLaterButton) return;
  StorageManager* storage = StorageManager::Instance();
  // Without storage the count is skipped, but the dialog still starts to close and the score is
  // logged as 0.
  if (storage) storage->IncrementRemindMeLateCount();
  StartExitTransition();
  engine::Analytics::Instance().LogEvent("remind_me_later_to_share_and_rate", engine::analytics::kParameterScore,
                                         storage ? storage->GetScore() : 0);
}

}  // namespace game
