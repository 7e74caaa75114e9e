// One seedable source of random numbers for the whole game, so that headless runs repeat.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);

  // The game's shared source.
  static Random& Global();

  uint32_t NextU32();
  float Value();                           // [0, 1]
  float Range(float min, float max);       // [min, max]
  int Range(int min, int maxExclusive);    // [min, maxExclusive); min when the range is empty
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  uint64_t s_[2];
};

}  // namespace engine
