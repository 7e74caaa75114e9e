// The prompt to rate and share the game, with its "remind me later" answer.
#pragma once

#include "game/ui/DismissibleDialog.h"

namespace game {

class RateSharePoppupDialog : public DismissibleDialog {
 public:
  static constexpr const char* kRemindMeLaterButton = "RemindMeLaterButton";
  static void DeclareFields(engine::Fields<RateSharePoppupDialog>& f) { f.Inherit<DismissibleDialog>(); }

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
