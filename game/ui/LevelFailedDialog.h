// Shown when a level is lost: replay it or leave for level select.
#pragma once

#include "game/ui/DismissibleDialog.h"

namespace game {

class LevelFailedDialog : public DismissibleDialog {
 public:
  static void DeclareFields(engine::Fields<LevelFailedDialog>& f) { f.Inherit<DismissibleDialog>(); }

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
