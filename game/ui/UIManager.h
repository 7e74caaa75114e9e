// The screen registry: every screen and dialog, shown and hidden through named transitions.
#pragma once

#include "game/core/AbstractSingleton.h"

namespace game {

class UIManager : public AbstractSingleton<UIManager> {
 public:
  void Init() override;
  void ShowMainMenuOnApplicationStarted();
  void OnLevelLoaded();
  void ShowLevelSuccessDialog();
  void ShowLevelFailedDialog();
  void TransitionFromLevelFailedToReplayLevel();
  void TransitionFromLevelSuccessToNextLevel();
  bool IsHudActive() const { return hudActive_; }

 private:
  bool hudActive_ = false;
};

}  // namespace game
