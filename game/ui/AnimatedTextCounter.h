// Counts a shown number from one value to another in steps, `countFps` steps a second, the
// whole count lasting about `duration`. A count started while another runs replaces it, so
// the number always ends on the newest value.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace game {

class AnimatedTextCounter : public engine::Component {
 public:
  int countFps = 30;
  float duration = 1;
  // Each value on the way, the last one included.
  engine::Event<int> OnCountEvent;
  engine::Event<> OnFinishedCounting;
  static void DeclareFields(engine::Fields<AnimatedTextCounter>& f) {
    f.Add("countFps", &AnimatedTextCounter::countFps).Add("duration", &AnimatedTextCounter::duration);
  }

  void IncreaseValue(int from, int amount);
  bool isCounting() const { return counting_; }

  // The size of one step of a count by `amount`, rounded away from zero.
  static int StepFor(int amount, float duration, int countFps);

 protected:
  // Deactivation stops the count with the object's sequences.
  void OnDisable() override {
    running_ = {};
    counting_ = false;
  }

 private:
  engine::Coroutine CountText(int from, int amount);
  engine::CoroutineHandle running_;
  bool counting_ = false;
};

}  // namespace game
