// The doll as a player handles it in the real game: placed from the spawn menu (and so selected
// and followed by the camera), then dragged with the mouse at a steady pace on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/render/Camera.h"
#include "game/core/ContentRecords.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "tests/game/ui/RealGame.h"

using uitest::RealGame;
using namespace game;

namespace {

class RagdollInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.started());
    g.OpenFirstLevel();
  }
  // A doll placed by a tap right of the middle of the view, standing.
  Ragdoll2D* PlaceDoll() {
    auto* so = engine::ContentDatabase::Current()->Get<SpawnableItemSO>("dolls/items/ragdoll");
    EXPECT_NE(so, nullptr);
    SpawnManager::Instance()->SetItemToSpawnSo(so);
    engine::Vec3 centre = CameraManager::Instance()->GetCam()->transform().position();
    g.ClickAt(g.ScreenOf({centre.x + 2, centre.y, 0}));
    engine::Transform& container = SpawnManager::Instance()->GetSpawnContainer()->transform();
    Ragdoll2D* r = container.childCount() ? container.GetChild(0)->gameObject().GetComponent<Ragdoll2D>() : nullptr;
    g.Seconds(1.5f);
    return r;
  }
  static int Torn(Ragdoll2D& r) {
    return static_cast<int>(std::count_if(r.hingeJoints.begin(), r.hingeJoints.end(),
                                          [](auto& j) { return !Ragdoll2D::IsPresent(j); }));
  }

  RealGame g{1280, 720, "ragdoll_in_play"};
};

// Pressed on its arm and dragged up and then across the screen at 300 pixels a second (about
// 3 m/s at the starting zoom), the selected doll is carried whole: the camera does not chase
// it under the pointer while the press is held.
TEST_F(RagdollInPlay, ADollDraggedByTheArmAtAPlayersPaceStaysWhole) {
  Ragdoll2D* r = PlaceDoll();
  ASSERT_NE(r, nullptr);
  engine::Vec2 from = g.ScreenOf(r->rightArm->transform().position());
  engine::InputSystem* in = g.session().input();
  in->InjectMouseMove(from);
  g.Frames(1);
  in->InjectMouseButton(0, true);
  g.Frames(1);
  // Up 250 pixels (screen y grows upwards, as the world's), then 400 to the side, 5 a frame.
  engine::Vec2 at = from;
  for (int i = 0; i < 50; ++i) {
    at.y += 5;
    in->InjectMouseMove(at);
    g.Frames(1);
  }
  for (int i = 0; i < 80; ++i) {
    at.x -= 5;
    in->InjectMouseMove(at);
    g.Frames(1);
  }
  g.Seconds(1);
  EXPECT_EQ(Torn(*r), 0);
  EXPECT_FALSE(r->isBalanced);  // lifted, it hangs limp
  // Still under the pointer, which held its place in the world.
  engine::Vec2 held = g.ScreenOf(r->rightArm->transform().position());
  EXPECT_LT(engine::Vec2::Distance(held, at), 60);
  g.Shot("doll_carried");
  in->InjectMouseButton(0, false);
  g.Seconds(3);
  g.Shot("doll_dropped");
}

}  // namespace
