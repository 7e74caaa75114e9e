// A headless scene with the input devices on an 800 x 600 screen and the game's input
// manager; frames last 1/60 s unless told otherwise.
#pragma once

#include <memory>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "game/input/InputManager.h"

namespace gametest {

class InputSceneRig {
 public:
  InputSceneRig() : loop(scene) {
    input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    input->SetScreenSize(800, 600, 800, 600);
    manager = scene.CreateObject("InputManager")->AddComponent<game::InputManager>();
  }
  void Frame(float seconds = 1.0f / 60.0f) { loop.RunFrame(seconds); }
  void Frames(int n, float seconds = 1.0f / 60.0f) { loop.RunFrames(n, seconds); }

  engine::Scene scene;
  engine::GameLoop loop;
  engine::InputSystem* input = nullptr;
  game::InputManager* manager = nullptr;
};

}  // namespace gametest
