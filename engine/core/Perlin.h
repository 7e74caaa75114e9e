// Smooth 2D noise in [0, 1], like the host's Perlin noise.
#pragma once

namespace engine {

struct Perlin {
  static float Noise(float x, float y);
};

}  // namespace engine
