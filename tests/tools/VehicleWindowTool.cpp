// A tool, not a test: the real game in a window with the vehicles placed in the first level and
// a doll dropped onto the kick scooter, the scooter selected as the menu would select it. The
// selection controls work as in the game; the keyboard adds: 1, 2, 3 select the scooter, the
// skateboard or the longboard, the arrows drive the selected one, F flips it, R drops a doll
// onto it, L breaks a leg of its rider (one knee, then the other), K kills the rider, X deletes
// the selected vehicle.
//
//   ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='VehicleWindowTool.*'
//
// RAGDOLL_WINDOW_SECONDS=n closes the window after n seconds (for runs under Xvfb).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/KickScooter.h"
#include "tests/tools/FirstLevelHook.h"

namespace {

class VehicleHook : public windowtool::FirstLevelHook {
 public:
  engine::ContentDatabase* content = nullptr;
  std::vector<engine::Handle<game::Vehicle>> vehicles;
  engine::Handle<game::Vehicle> selected;
  int drive = 0;

  void Key(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    bool down = e.type == SDL_KEYDOWN;
    if (down && e.key.repeat) return;
    SDL_Keycode k = e.key.keysym.sym;
    game::Vehicle* v = selected.Get();
    game::Ragdoll2D* rider = v ? v->ragdoll.Get() : nullptr;
    if (k == SDLK_LEFT || k == SDLK_RIGHT) {
      int dir = k == SDLK_LEFT ? -1 : 1;
      drive = down ? dir : (drive == dir ? 0 : drive);
      if (v) v->Move({static_cast<float>(drive), 0});
    } else if (!down) {
      return;
    } else if (k >= SDLK_1 && k <= SDLK_3) {
      size_t i = static_cast<size_t>(k - SDLK_1);
      if (i < vehicles.size()) Select(vehicles[i].Get());
    } else if (k == SDLK_f) {
      if (auto* s = dynamic_cast<game::KickScooter*>(v)) s->Flip();
    } else if (k == SDLK_r) {
      if (v) DropDoll(*v);
    } else if (k == SDLK_l) {
      if (rider && game::Ragdoll2D::IsPresent(rider->rightKneeJoint)) rider->rightKneeJoint->SetBreakForce(1);
      else if (rider && game::Ragdoll2D::IsPresent(rider->leftKneeJoint)) rider->leftKneeJoint->SetBreakForce(1);
    } else if (k == SDLK_k) {
      if (rider) rider->neckBreakingForce = 1;
    } else if (k == SDLK_x) {
      if (v) v->Delete();
    }
  }

 protected:
  void OnLevelReady(game::LevelDefinition& ld) override {
    float y = ld.minY + 0.3f;
    Place("kick_scooter", {-3, y, 0});
    Place("skateboard", {0, y, 0});
    Place("longboard", {3, y, 0});
    Select(vehicles.front().Get());
    // Opened straight from the start, the level leaves the main menu up; it goes here.
    if (auto* ui = game::UIManager::Instance()) {
      if (auto* menu = ui->GetPanel<game::MainMenuPanel>()) menu->Hide();
    }
    dropAt_ = time().time + 0.8f;
  }

  void Update() override {
    FirstLevelHook::Update();
    if (dropAt_ > 0 && time().time > dropAt_) {
      dropAt_ = 0;
      if (game::Vehicle* v = vehicles.front().Get()) DropDoll(*v);
    }
  }

 private:
  void Place(const std::string& name, engine::Vec3 at) {
    engine::TemplateRef t{"vehicles/" + name};
    engine::GameObject* o = t.InstantiateAt(Container(), at);
    auto* v = o ? o->GetComponent<game::Vehicle>() : nullptr;
    if (!v) return;
    if (content) v->SetItemSo(content->Get<game::SpawnableItemSO>("vehicles/items/" + name));
    vehicles.emplace_back(v);
  }
  void Select(game::Vehicle* v) {
    selected = v;
    if (auto* spawn = game::SpawnManager::Instance()) spawn->SetDockableAsSelected(v);
  }
  void DropDoll(game::Vehicle& v) {
    engine::TemplateRef doll{"dolls/ragdoll"};
    engine::Vec3 at = v.transform().position();
    doll.InstantiateAt(Container(), {at.x - 0.05f, at.y + 0.3f, 0});
  }
  float dropAt_ = 0;
};

TEST(VehicleWindowTool, DISABLED_Window) {
  engine::App app;
  ASSERT_TRUE(app.Open());
  game::GameSession session;
  session.AddWindowSystems(app);
  ASSERT_TRUE(session.Start());
  auto* hook = session.scene().CreateObject("VehicleHook")->AddComponent<VehicleHook>();
  hook->app = &app;
  hook->content = &session.content();
  if (const char* s = std::getenv("RAGDOLL_WINDOW_SECONDS")) hook->closeAfter = static_cast<float>(std::atof(s));
  app.AddEventListener([hook](const SDL_Event& e) { hook->Key(e); });
  app.Run(session.scene());
}

}  // namespace
