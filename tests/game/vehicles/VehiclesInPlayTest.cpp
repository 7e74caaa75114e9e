// A vehicle as a player drives it in the real game: a doll dropped onto it makes it the
// selection, and the selection joystick is held over to one side.
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TemplateRef.h"
#include "engine/render/Camera.h"
#include "game/core/ContentRecords.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/HudPanel.h"
#include "game/ui/JoystickWidget.h"
#include "game/ui/SelectionInfo.h"
#include "game/vehicles/KickScooter.h"
#include "tests/game/ui/RealGame.h"

using uitest::RealGame;
using namespace game;

namespace {

class VehiclesInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.started());
    g.OpenFirstLevel();
    selection = g.Selection();
    ASSERT_NE(selection, nullptr);
  }


  RealGame g{1280, 720, "vehicles_in_play"};
  SelectionInfo* selection = nullptr;
};

// The pointer lands on the joystick and holds it right: the scooter drives its rider right, past
// where the view stood, and the view keeps it in sight the whole way.
TEST_F(VehiclesInPlay, TheViewFollowsAScooterDrivenWithTheJoystick) {
  // Placed on the level's floor right of the view, beyond the block there.
  engine::Transform& container = SpawnManager::Instance()->GetSpawnContainer()->transform();
  engine::GameObject* o = engine::TemplateRef{"vehicles/kick_scooter"}.InstantiateAt(&container, {9, 0.2f, 0});
  auto* scooter = o ? o->GetComponent<KickScooter>() : nullptr;
  ASSERT_NE(scooter, nullptr);
  scooter->SetItemSo(engine::ContentDatabase::Current()->Get<SpawnableItemSO>("vehicles/items/kick_scooter"));
  g.Seconds(0.5f);
  engine::TemplateRef{"dolls/ragdoll"}.InstantiateAt(&container, scooter->transform().position() + engine::Vec3(-0.05f, 0.3f, 0));
  for (int i = 0; i < 120 && !scooter->isDocked; ++i) g.Frames(1);
  ASSERT_TRUE(scooter->isDocked);
  ASSERT_EQ(selection->currentSelectedSpawnable.Get(), static_cast<ISpawnable*>(scooter));
  g.Seconds(2);  // the view comes over to the selected scooter

  float x0 = scooter->transform().position().x;
  engine::Vec2 stick = g.CentreOf(&selection->joystick->gameObject());
  engine::InputSystem* in = g.session().input();
  // The pointer was last over the world (as a finger that last touched there); it lands on the
  // stick and presses in one frame.
  in->InjectMouseMove({640, 300});
  g.Frames(1);
  in->InjectMouseMove(stick);
  in->InjectMouseButton(0, true);
  g.Frames(1);
  in->InjectMouseMove({stick.x + 60, stick.y});
  for (int i = 0; i < 4 * 60; ++i) {
    g.Frames(1);
    engine::Vec2 seen = g.ScreenOf(scooter->transform().position());
    ASSERT_TRUE(seen.x > 0 && seen.x < 1280) << "out of view at x = " << scooter->transform().position().x;
  }
  in->InjectMouseButton(0, false);
  g.Frames(1);
  EXPECT_GT(scooter->transform().position().x, x0 + 6) << "right on the stick drives right";
  EXPECT_TRUE(scooter->isDocked);
}

}  // namespace
