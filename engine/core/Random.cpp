/*
 * Turns one 64-bit seed into a repeatable stream: SplitMix fills two words of state, NextU32
 * advances them, and the other draws are built on it, so the order and number of calls decide
 * every later value.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

Random& Random::Global() {
  static Random r;
  return r;
}

// xorshift128+: small, fast and the same on every platform.
uint32_t Random::NextU32() {
  uint64_t s1 = s_[0];
  const uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((s_[1] + s0) >> 32);
}

float Random::Value() { return static_cast<float>(NextU32()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // An empty range takes no draw, so the stream stays where it was.
  if (maxExclusive <= min) return min;
  uint32_t span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(NextU32() % span);
}

Vec3 Random::InsideUnitSphere() {
  // Points outside the ball are thrown away, which keeps the rest evenly spread but makes the
  // number of draws vary.
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace engine
