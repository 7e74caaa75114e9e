// The clock of a scene.
#pragma once

namespace engine {

struct TimeState {
  float time = 0;               // game time: scaled seconds since the scene started
  float unscaledTime = 0;
  float deltaTime = 0;          // this frame's step; inside physics calls, the physics step
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f; // physics step
  float fixedTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped to this
  int frameCount = 0;
  int targetFrameRate = -1;     // -1: no cap beyond vsync
  bool inFixedStep = false;
};

}  // namespace engine
