// An input system on an 800 x 600 screen with the game's action asset loaded, enabled, and
// every callback of every action written to a journal as "Map/Action phase value".
#pragma once

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace enginetest {

inline std::string ReadTestAsset() {
  std::ifstream in(RAGDOLL_TEST_DATA "/input/InputSettings.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Describe(const engine::InputAction::CallbackContext& c) {
  const char* phase = c.started() ? "started" : c.performed() ? "performed" : "canceled";
  char value[64];
  if (c.value.kind == engine::ControlKind::Vector2) {
    std::snprintf(value, sizeof value, "(%.3g, %.3g)", c.value.v.x, c.value.v.y);
  } else {
    std::snprintf(value, sizeof value, "%.3g", c.value.v.x);
  }
  return c.action->actionMap().name() + "/" + c.action->name() + " " + phase + " " + value;
}

class InputTestRig {
 public:
  InputTestRig() {
    input.SetScreenSize(800, 600, 800, 600);
    std::string error;
    asset = engine::InputActionAsset::FromJson(ReadTestAsset(), &error);
    if (!asset) return;
    for (engine::InputAction* a : asset->actions()) Watch(*a, journal);
    asset->Enable();
    input.ProcessEvents();  // the first look after enabling
    journal.clear();
  }
  static void Watch(engine::InputAction& a, std::vector<std::string>& log) {
    auto note = [&log](const engine::InputAction::CallbackContext& c) { log.push_back(Describe(c)); };
    a.started.Add(note);
    a.performed.Add(note);
    a.canceled.Add(note);
  }
  // Applies what was injected and hands back the calls it made.
  std::vector<std::string> Take() {
    input.ProcessEvents();
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  engine::InputSystem input;
  std::unique_ptr<engine::InputActionAsset> asset;
  std::vector<std::string> journal;
};

}  // namespace enginetest
