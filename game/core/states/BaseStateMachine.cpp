/*
 * Switches and updates states; Exit runs while currentState is still the old state, Enter once it
 * is the new.
 */
#include "game/core/states/BaseStateMachine.h"

namespace game {

void BaseStateMachine::SwitchState(BaseState* state) {
  if (state == currentState) return;
  if (currentState) currentState->Exit(*this);
  currentState = state;
  if (currentState) currentState->Enter(*this);
}

void BaseStateMachine::Update() {
  if (currentState) currentState->Update(*this);
}

}  // namespace game
