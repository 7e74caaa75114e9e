// A state of a BaseStateMachine: enter, exit and per-frame operations, all empty by default.
#pragma once

namespace game {

class BaseStateMachine;

class BaseState {
 public:
  virtual ~BaseState() = default;
  virtual void Enter(BaseStateMachine& context) {}
  virtual void Exit(BaseStateMachine& context) {}
  virtual void Update(BaseStateMachine& context) {}
};

}  // namespace game
