// What the window tools share: a hook component that opens the first level straight from the
// start and tells its subclass once, when the level stands, to put its things in it; the
// window closes after `closeAfter` seconds when set.
#pragma once

#include "engine/app/App.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/level/SpawnManager.h"
#include "game/ui/UIManager.h"

namespace windowtool {

class FirstLevelHook : public engine::Component {
 public:
  engine::App* app = nullptr;
  float closeAfter = 0;

 protected:
  // Once, when the first level is built; `ld` is its definition.
  virtual void OnLevelReady(game::LevelDefinition& ld) = 0;

  void Update() override {
    auto* gm = game::GameManager::Instance();
    if (!opened_ && time().frameCount > 2 && gm && !gm->levels.empty()) {
      opened_ = true;
      if (auto* ui = game::UIManager::Instance()) ui->TransitionToLevel(gm->levels.front().Get());
    }
    if (opened_ && !ready_ && gm && gm->GetCurrentLevelDefinition() && scene().FindWithTag("World") &&
        time().time > 2.5f) {
      ready_ = true;
      OnLevelReady(*gm->GetCurrentLevelDefinition());
    }
    if (closeAfter > 0 && time().unscaledTime > closeAfter && app) app->Quit();
  }

  // Where the menu places items.
  static engine::Transform* Container() {
    auto* spawn = game::SpawnManager::Instance();
    return spawn && spawn->spawnedContainer ? &spawn->spawnedContainer->transform() : nullptr;
  }

 private:
  bool opened_ = false;
  bool ready_ = false;
};

}  // namespace windowtool
