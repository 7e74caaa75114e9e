// The HUD coin counter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ScoreWidget : public engine::Component {
 public:
  // Counts the display up (or down) by `value`; the stored balance is not touched.
  void IncreaseScoreByWithAnimator(int value);
  // Flies coins worth `value` from a world point to the counter.
  void IncreaseScoreByFromOrigin(int value, engine::Vec3 origin);

  int displayedScore = 0;
};

}  // namespace game
