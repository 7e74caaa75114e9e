// The game's state machine and its three states.
#pragma once

#include "game/core/states/BaseStateMachine.h"

namespace game {

class GameBaseState : public BaseState {};

class GameInitState : public GameBaseState {};

class GamePlayState : public GameBaseState {
 public:
  void Enter(BaseStateMachine& context) override {}
  void Update(BaseStateMachine& context) override {}
};

class GameOverState : public GameBaseState {
 public:
  void Enter(BaseStateMachine& context) override;
};

class GameStateMachine : public BaseStateMachine {};

}  // namespace game
