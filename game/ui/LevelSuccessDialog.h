// Shown when a level is won: next level, back to level select, or coins for an advertisement.
#pragma once

#include "game/ui/DismissibleDialog.h"

namespace game {

class LevelSuccessDialog : public DismissibleDialog {
 public:
  static void DeclareFields(engine::Fields<LevelSuccessDialog>& f) { f.Inherit<DismissibleDialog>(); }

  // The advertisement paid out: the counter counts up and the coins are stored at once.
  void OnRewardGranted(int value);

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
