// One frame of the game, the same with or without a window:
//   systems' BeginFrame (input), then as many physics steps as the elapsed time needs (each:
//   pending Starts, FixedUpdate, systems' FixedStep), then pending Starts and Update, systems'
//   Update, due timed sequences and invocations, LateUpdate, systems' LateUpdate, drawing,
//   end-of-frame destruction, systems' EndFrame.
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class GameLoop {
 public:
  explicit GameLoop(Scene& scene) : scene_(scene) {}

  // Runs one frame that lasted `realDeltaSeconds` (clamped to the scene's maximum).
  void RunFrame(float realDeltaSeconds);
  // Headless: runs `frames` frames of exactly `frameSeconds` each.
  void RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
  // Runs frames until `seconds` of game time have passed.
  void RunSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

  void SetRenderingEnabled(bool on) { renderingEnabled_ = on; }
  int maxPhysicsStepsPerFrame = 8;

 private:
  Scene& scene_;
  float accumulator_ = 0;
  bool renderingEnabled_ = true;
};

}  // namespace engine
