// A component that runs one state at a time and keeps one cached state object per type.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/states/BaseState.h"

namespace game {

class BaseStateMachine : public engine::Component {
 public:
  // Exits the current state and enters `state`; nothing happens when it is already current.
  virtual void SwitchState(BaseState* state);

  // The cached state of type T, created on first request.
  template <class T>
  T* GetState() {
    for (auto& s : states) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    states.push_back(std::make_unique<T>());
    return static_cast<T*>(states.back().get());
  }

  template <class T>
  bool IsCurrentStateOfType() const {
    return currentState && dynamic_cast<const T*>(currentState) != nullptr;
  }

  BaseState* currentState = nullptr;
  BaseState* previousState = nullptr;  // kept for subclasses; the machine never writes it
  std::vector<std::unique_ptr<BaseState>> states;

 protected:
  void Update() override;
};

}  // namespace game
