// A tool, not a test: the real game in a window, with a doll placed in the first level as soon
// as it is built, and the doll's controls on the keyboard until the selection controls carry
// them: A / D or the arrows walk, W, Up or Space jumps, F punches, K breaks the doll's neck,
// R places another doll (2 a brute, 3 a zombie), M drops a doll onto a land mine with a few props
// beside it, B drops a doll into the magic box of a level that has one, E lines up one of each
// explosive; T bursts the last doll's torso, L its left arm and leg, X all of it. The mouse drags
// the dolls as in the game.
//
//   ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='RagdollWindowTool.*'
//
// RAGDOLL_WINDOW_SECONDS=n closes the window after n seconds (for runs under Xvfb);
// RAGDOLL_WINDOW_NO_SCREENS=1 hides the screens once the doll is placed;
// RAGDOLL_WINDOW_LEVEL=n opens the n-th level (from 0) instead of the first.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/level/ConservMaker.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/UIManager.h"

namespace {

// Opens the first level, then places and drives the dolls.
class DollHook : public engine::Component {
 public:
  engine::App* app = nullptr;
  float closeAfter = 0;
  std::vector<engine::Handle<game::Ragdoll2D>> dolls;
  int walk = 0;

  void Key(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    bool down = e.type == SDL_KEYDOWN;
    if (down && e.key.repeat) return;
    SDL_Keycode k = e.key.keysym.sym;
    game::Ragdoll2D* r = dolls.empty() ? nullptr : dolls.back().Get();
    if (k == SDLK_a || k == SDLK_LEFT || k == SDLK_d || k == SDLK_RIGHT) {
      int dir = (k == SDLK_a || k == SDLK_LEFT) ? -1 : 1;
      walk = down ? dir : (walk == dir ? 0 : walk);
      if (r) r->Walk({static_cast<float>(walk), 0});
    } else if (down && (k == SDLK_w || k == SDLK_UP || k == SDLK_SPACE)) {
      if (r) r->Jump();
    } else if (down && k == SDLK_f) {
      if (r) r->Fist();
    } else if (down && k == SDLK_k) {
      if (r && r->neck) r->neckBreakingForce = 1;
    } else if (down && k == SDLK_r) {
      Place(2.0f * static_cast<float>(dolls.size() % 5) - 4);
    } else if (down && k == SDLK_m) {
      DropOnMine(4);
    } else if (down && k == SDLK_b) {
      DropIntoMagicBox();
    } else if (down && k == SDLK_e) {
      LineUpExplosives();
    } else if (down && (k == SDLK_2 || k == SDLK_3)) {
      Place(2.0f * static_cast<float>(dolls.size() % 5) - 4, 0, k == SDLK_2 ? "dolls/brute" : "dolls/zombie");
    } else if (down && r && (k == SDLK_t || k == SDLK_l || k == SDLK_x)) {
      std::vector<game::DestructibleBodyPart*> parts;
      if (k == SDLK_t) parts = {r->torso.Get()};
      if (k == SDLK_l) parts = {r->leftArm.Get(), r->leftLeg.Get()};
      if (k == SDLK_x) {
        for (auto& h : r->bodyParts) parts.push_back(h.Get());
      }
      for (game::DestructibleBodyPart* p : parts) {
        if (p && p->IsActive()) p->TakeImpactDemage(p->transform().position(), {0, 1, 0}, 1000);
      }
    }
  }

 protected:
  void Update() override {
    auto* gm = game::GameManager::Instance();
    if (!opened_ && time().frameCount > 2 && gm && !gm->levels.empty()) {
      opened_ = true;
      size_t level = 0;
      if (const char* n = std::getenv("RAGDOLL_WINDOW_LEVEL")) level = static_cast<size_t>(std::atoi(n));
      if (level >= gm->levels.size()) level = 0;
      if (auto* ui = game::UIManager::Instance()) ui->TransitionToLevel(gm->levels[level].Get());
    }
    if (opened_ && dolls.empty() && gm && gm->GetCurrentLevelDefinition() && scene().FindWithTag("World") &&
        time().time > 2.5f) {
      // Beside the magic box of a level that has one, not in it.
      Place(scene().FindObjectOfType<game::ConservMaker>() ? -10.0f : 0.0f);
      // The screens stay out of the way of the doll; the coin counter is the log's.
      if (std::getenv("RAGDOLL_WINDOW_NO_SCREENS")) {
        if (auto* ui = game::UIManager::Instance()) ui->gameObject().SetActive(false);
      }
    }
    if (closeAfter > 0 && time().unscaledTime > closeAfter && app) app->Quit();
  }

 private:
  void DropOnMine(float x) {
    auto* gm = game::GameManager::Instance();
    game::LevelDefinition* ld = gm ? gm->GetCurrentLevelDefinition() : nullptr;
    if (!ld) return;
    Make("explosives/mine", {x, ld->minY + 0.12f, 0});
    Make("level/props/standing_torch", {x - 2.2f, ld->minY + 0.01f, 0});
    Make("level/props/collector_ball", {x + 2, ld->minY + 0.5f, 0});
    Place(x, 3);
  }
  void LineUpExplosives() {
    auto* gm = game::GameManager::Instance();
    game::LevelDefinition* ld = gm ? gm->GetCurrentLevelDefinition() : nullptr;
    if (!ld) return;
    const char* ids[] = {"explosives/mine", "explosives/bomb", "explosives/dynamite", "explosives/grenade", "explosives/canister"};
    float x = 1.5f;
    for (const char* id : ids) Make(id, {x += 1.2f, ld->minY + 0.6f, 0});
  }
  void DropIntoMagicBox() {
    auto* box = scene().FindObjectOfType<game::ConservMaker>();
    engine::GameObject* top = box ? box->top.Get() : nullptr;
    if (!top) return;
    engine::Vec3 at = top->transform().position();
    engine::GameObject* o = engine::TemplateRef{"dolls/ragdoll"}.InstantiateAt(nullptr, {at.x, at.y + 1.5f, 0});
    auto* r = o ? o->GetComponent<game::Ragdoll2D>() : nullptr;
    if (!r) return;
    // Placed as from the spawn menu, so the box counts its limbs under the doll's sku.
    if (auto* db = engine::ContentDatabase::Current()) r->SetItemSo(db->Get<game::SpawnableItemSO>("dolls/items/ragdoll"));
    dolls.emplace_back(r);
  }
  engine::GameObject* Make(const char* id, engine::Vec3 at) {
    auto* spawn = game::SpawnManager::Instance();
    engine::Transform* parent = spawn && spawn->spawnedContainer ? &spawn->spawnedContainer->transform() : nullptr;
    return engine::TemplateRef{id}.InstantiateAt(parent, at);
  }
  void Place(float x, float above = 0, const char* id = "dolls/ragdoll") {
    auto* gm = game::GameManager::Instance();
    auto* spawn = game::SpawnManager::Instance();
    game::LevelDefinition* ld = gm ? gm->GetCurrentLevelDefinition() : nullptr;
    if (!ld || !spawn) return;
    engine::TemplateRef doll{id};
    engine::Transform* parent = spawn->spawnedContainer ? &spawn->spawnedContainer->transform() : nullptr;
    engine::GameObject* o = doll.InstantiateAt(parent, {x, ld->minY + 0.01f + above, 0});
    if (auto* r = o ? o->GetComponent<game::Ragdoll2D>() : nullptr) dolls.emplace_back(r);
  }
  bool opened_ = false;
};

TEST(RagdollWindowTool, DISABLED_Window) {
  engine::App app;
  ASSERT_TRUE(app.Open());
  game::GameSession session;
  session.AddWindowSystems(app);
  ASSERT_TRUE(session.Start());
  auto* hook = session.scene().CreateObject("DollHook")->AddComponent<DollHook>();
  hook->app = &app;
  if (const char* s = std::getenv("RAGDOLL_WINDOW_SECONDS")) hook->closeAfter = static_cast<float>(std::atof(s));
  app.AddEventListener([hook](const SDL_Event& e) { hook->Key(e); });
  app.Run(session.scene());
}

}  // namespace
