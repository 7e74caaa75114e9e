/*
 * Runs a number towards its end value in a coroutine, raising an event for each value and one at
 * the finish. IncreaseValue stops the running count before starting the next, so two never raise
 * values at once.
 */
#include "game/ui/AnimatedTextCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "game/core/Utils.h"

namespace game {

REGISTER_COMPONENT(AnimatedTextCounter)

int AnimatedTextCounter::StepFor(int amount, float duration, int countFps) {
  // Single precision throughout, as the counts are tuned for.
  const float steps = duration * static_cast<float>(countFps);
  if (!(steps >= 1.0f)) return amount;  // no steps to spread over: all at once
  const float step = static_cast<float>(amount) / steps;
  // With 70 over 1 second at 30 a second, 2.33 becomes 3; rounding towards zero would turn small
  // amounts into a step of 0 and an endless loop.
  return static_cast<int>(amount >= 0 ? std::ceil(step) : std::floor(step));
}

void AnimatedTextCounter::IncreaseValue(int from, int amount) {
  if (running_) StopCoroutine(running_);
  running_ = {};
  // Set before the start, since a count of 0 clears it within StartCoroutine.
  counting_ = true;
  engine::CoroutineHandle h = StartCoroutine(CountText(from, amount));
  // A count of nothing has already finished.
  if (counting_) running_ = h;
}

engine::Coroutine AnimatedTextCounter::CountText(int from, int amount) {
  const float interval = countFps > 0 ? 1.0f / static_cast<float>(countFps) : 0.0f;
  const int step = StepFor(amount, duration, countFps);
  int t = 0;
  if (amount > 0) {
    while (t < amount) {
      // Keeps the last step from overshooting: 69 + 3 gives 70, not 72.
      t = std::min(t + step, amount);
      OnCountEvent.Raise(Utils::SaturatingAdd(from, t));
      co_await engine::WaitForSeconds(interval);
    }
  } else if (amount < 0) {
    while (t > amount) {
      t = std::max(t + step, amount);
      OnCountEvent.Raise(Utils::SaturatingAdd(from, t));
      co_await engine::WaitForSeconds(interval);
    }
  }
  running_ = {};
  counting_ = false;
  OnFinishedCounting.Raise();
}

}  // namespace game
