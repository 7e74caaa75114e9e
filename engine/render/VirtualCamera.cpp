/*
 * Computes the camera's noise offset and picks the live camera by a single pass over the
 * candidates.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Perlin.h"
#include "engine/core/Scene.h"

namespace engine {

Vec3 CameraNoise::Offset(float t, float orthoSize) const {
  if (amplitudeGain == 0) return {};
  float f = t * frequency * frequencyGain;
  // Scaling with the view keeps the sway equal on screen: gain 2, amplitude 0.06 and size 10 give
  // 0.24 world units.
  float a = amplitudeGain * amplitude * (orthoSize / 5.0f);
  // Two independent tracks of the same noise, centred on 0.
  float x = Perlin::Noise(f, seed + 0.37f) * 2 - 1;
  // Time runs along the other noise axis here, so x and y do not move in step.
  float y = Perlin::Noise(seed + 11.91f, f) * 2 - 1;
  return {x * a, y * a, 0};
}

VirtualCamera* VirtualCamera::Live(const Scene& scene) { return LiveOf(scene.FindObjectsOfType<VirtualCamera>()); }

VirtualCamera* VirtualCamera::LiveOf(const std::vector<VirtualCamera*>& cameras) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : cameras) {
    if (!v->enabled()) continue;
    if (!best || v->priority > best->priority) best = v;
  }
  return best;
}

}  // namespace engine
