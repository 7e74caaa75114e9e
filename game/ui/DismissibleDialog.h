// The base of every dialog: "DismissButton" lets the dialog play its exit and hide. While the
// exit plays the dialog takes no more clicks, so a quick second tap cannot act twice.
#pragma once

#include "game/ui/UIPanel.h"

namespace game {

class DismissibleDialog : public UIPanel {
 public:
  static constexpr const char* kDismissButton = "DismissButton";
  static void DeclareFields(engine::Fields<DismissibleDialog>& f) { f.Inherit<UIPanel>(); }

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
  bool AcceptsClicks() const override { return !isExiting(); }
};

}  // namespace game
