/*
 * Turns one real time delta into a whole frame: it is clamped and scaled, spent in fixed physics
 * steps, then used for one variable update. The stages share the clock in scene_.time, so its
 * fields are rewritten as the frame moves on. Time too short for a step waits in accumulator_ for
 * the next frame.
 */
#include "engine/core/GameLoop.h"

#include <algorithm>

namespace engine {

void GameLoop::RunFrame(float realDeltaSeconds) {
  TimeState& t = scene_.time;
  float unscaled = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
  float dt = unscaled * t.timeScale;

  for (auto& s : scene_.systems()) s->BeginFrame(scene_);

  // Physics catches up with the frame in fixed steps; a long frame drops what is over the cap.
  accumulator_ += dt;
  int steps = 0;
  while (accumulator_ + 1e-6f >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    // With a step of 0.02 and dt of 0.2, the default cap runs eight steps and discards the other
    // 0.04.
    if (steps == maxPhysicsStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    scene_.RunFixedUpdate();
    for (auto& s : scene_.systems()) s->FixedStep(scene_, t.fixedDeltaTime);
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = false;
    accumulator_ -= t.fixedDeltaTime;
    ++steps;
  }
  if (accumulator_ < 0) accumulator_ = 0;

  t.time += dt;
  t.unscaledTime += unscaled;
  // Fixed steps leave their own length in deltaTime, so the frame's value must be restored before
  // Update.
  t.deltaTime = dt;
  t.unscaledDeltaTime = unscaled;
  scene_.RunUpdate();
  for (auto& s : scene_.systems()) s->Update(scene_, dt);
  scene_.scheduler().Tick(t);
  scene_.RunLateUpdate();
  for (auto& s : scene_.systems()) s->LateUpdate(scene_, dt);
  if (renderingEnabled_) {
    for (auto& s : scene_.systems()) s->Render(scene_);
  }
  scene_.ProcessDestroys();
  for (auto& s : scene_.systems()) s->EndFrame(scene_);
  ++t.frameCount;
}

void GameLoop::RunFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) RunFrame(frameSeconds);
}

void GameLoop::RunSeconds(float seconds, float frameSeconds) {
  float end = scene_.time.time + seconds - 1e-5f;
  while (scene_.time.time < end) RunFrame(frameSeconds);
}

}  // namespace engine
