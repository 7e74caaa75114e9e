// Every ramp of the game's levels is walkable: the doll's walk climbs ramps up to
// kSteepestRamp in a plain physics scene, every ramp a level places is no steeper, and in each
// level with ramps a doll walks from its start over all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/core/states/GameStates.h"
#include "game/input/CameraManager.h"
#include "game/input/PointerOverUI.h"
#include "game/level/Ground.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace {

using game::Ragdoll2D;
using engine::Vec2;
using engine::Vec3;

// The steepest ramp, in degrees, that the levels may use. The walk was measured to climb 8
// degrees (slowly) and not 10; half of that leaves room for retuning the doll.
constexpr float kSteepestRamp = 4.0f;

float Radians(float degrees) { return degrees * 3.14159265f / 180; }

// Still walking: upright enough, its head well above its feet.
bool OnItsFeet(Ragdoll2D& r) {
  float chest = r.torso->transform().position().y;
  return std::fabs(engine::WrapAngle(r.torso->GetRb()->rotation())) < 60 &&
         r.head->transform().position().y - chest > 0.2f && !r.head->isInContact && !r.torso->isInContact;
}

class RampClimb : public ragdolltest::RagdollTest, public ::testing::WithParamInterface<float> {
 protected:
  // A static box on the ground layer, turned by `degrees`.
  void AddGround(Vec2 centre, Vec2 size, float degrees) {
    engine::GameObject* o = scene.CreateObject("Ramp");
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->transform().SetEulerAngles({0, 0, degrees});
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    o->AddComponent<game::Ground>();
  }
};

}  // namespace

// A ramp one metre high from x = 1, then a flat top: the doll walking right from x = 0 gets on
// top of it.
TEST_P(RampClimb, TheWalkClimbsARampOneMetreHigh) {
  const float degrees = GetParam(), t = Radians(degrees), length = 1 / std::sin(t);
  AddFloor(80);
  // The ramp's upper face starts on the floor at x = 1, so there is no step onto it.
  AddGround({1 + length / 2 * std::cos(t) + 0.5f * std::sin(t), length / 2 * std::sin(t) - 0.5f * std::cos(t)},
            {length, 1}, degrees);
  float top = 1 + length * std::cos(t);
  AddGround({top + 5, 0}, {10, 2}, 0);
  Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  Seconds(0.5f);
  r->Walk({1, 0});
  for (int i = 0; i < 900 && r->torso->transform().position().x < top + 1; ++i) {
    Seconds(0.1f);
    ASSERT_TRUE(OnItsFeet(*r)) << "fell at " << r->torso->transform().position().x;
  }
  EXPECT_GT(r->torso->transform().position().x, top + 1) << "a " << degrees << " degree ramp is walked up";
  EXPECT_GT(r->torso->transform().position().y, 1.8f);
}

INSTANTIATE_TEST_SUITE_P(UpToTheSteepest, RampClimb, ::testing::Values(2.0f, kSteepestRamp, kSteepestRamp + 1));

namespace {

// Where a doll starts in a level with ramps and how far right it must walk to have gone over
// all of them; `exits` when the walk ends in the level's exit.
struct Route {
  const char* level;
  float startX, endX;
  bool exits;
};
constexpr Route kRoutes[] = {{"levels/canyon", -1, 21.8f, true}};

class LevelRamps : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ramps_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::SetDataFolderForTests(dir_.string());
    engine::SetNetworkReachableForTests(false);
    game::SetPointerOverUIForTests(false);
  }
  void TearDown() override {
    game::SetPointerOverUIForTests(std::nullopt);
    engine::SetNetworkReachableForTests(std::nullopt);
    engine::SetDataFolderForTests("");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// A level's ramps: its ground pieces placed at a turn.
struct Ramp {
  float degrees, left, right;
};
std::vector<Ramp> RampsOf(engine::GameObject& world) {
  std::vector<Ramp> out;
  for (game::Ground* g : world.GetComponentsInChildren<game::Ground>()) {
    float z = engine::WrapAngle(g->transform().eulerAngles().z);
    if (std::fabs(z) < 0.01f) continue;
    engine::Bounds b = g->GetComponent<engine::Collider2D>()->bounds();
    out.push_back({z, b.min().x, b.max().x});
  }
  return out;
}

}  // namespace

TEST_F(LevelRamps, NoRampIsSteeperThanTheWalkClimbsAndADollWalksOverEveryOne) {
  game::GameSession session;
  session.AddHeadlessSystems();
  ASSERT_TRUE(session.Start());
  session.loop().RunFrames(2);
  game::GameManager* gm = game::GameManager::Instance();
  for (auto& level : gm->levels) {
    SCOPED_TRACE(level.id());
    gm->SetLevelDefinition(level.Get());
    gm->OnLoadingScreenReady();
    session.loop().RunSeconds(1);
    engine::GameObject* world = session.scene().FindWithTag("World");
    ASSERT_NE(world, nullptr);
    std::vector<Ramp> ramps = RampsOf(*world);
    const Route* route = nullptr;
    for (const Route& r : kRoutes) route = level.id() == r.level ? &r : route;
    if (ramps.empty()) continue;
    ASSERT_NE(route, nullptr) << "a level with ramps has a walk over them";
    for (const Ramp& ramp : ramps) {
      EXPECT_LE(std::fabs(ramp.degrees), kSteepestRamp + 0.01f);
      EXPECT_LT(route->startX, ramp.left);
      EXPECT_GT(route->endX, ramp.right);
    }

    // A doll from the spawn menu at the start, walked right until it is past the last ramp.
    game::CameraManager::Instance()->DisableCameraControls();
    game::SpawnManager* spawn = game::SpawnManager::Instance();
    spawn->ClearItems();
    session.loop().RunFrames(1);
    spawn->SetItemToSpawnSo(session.content().Get<game::SpawnableItemSO>("dolls/items/ragdoll"));
    Vec3 s = game::CameraManager::Instance()->GetCam()->WorldToScreenPoint({route->startX, 0.25f, 0});
    session.input()->InjectMouseMove({s.x, s.y});
    session.input()->InjectMouseButton(0, true);
    session.loop().RunFrames(1);
    session.input()->InjectMouseButton(0, false);
    session.loop().RunFrames(1);
    ASSERT_EQ(spawn->GetSpawnContainer()->transform().childCount(), 1);
    Ragdoll2D* doll = spawn->GetSpawnContainer()->transform().GetChild(0)->gameObject().GetComponent<Ragdoll2D>();
    ASSERT_NE(doll, nullptr);
    session.loop().RunSeconds(0.5f);
    doll->Walk({1, 0});
    for (int i = 0; i < 2400 && doll->torso->transform().position().x < route->endX; ++i) {
      session.loop().RunSeconds(0.1f);
      ASSERT_TRUE(OnItsFeet(*doll)) << "fell at " << doll->torso->transform().position().x;
    }
    EXPECT_GT(doll->torso->transform().position().x, route->endX);
    if (route->exits) {
      EXPECT_TRUE(gm->gameStateMachine->IsCurrentStateOfType<game::GameOverState>()) << "the walk ends in the exit";
    }
    spawn->ClearItems();
    session.loop().RunFrames(1);
  }
}
