// The rocket and grenade launchers: one shot, then a reload; rockets go off where they hit,
// grenades bounce off the floor and go off on a doll or when their fuse burns down.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/ExplosionEffect.h"
#include "game/level/Explosive.h"
#include "game/weapons/Mgl.h"
#include "game/weapons/Rpg.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using engine::Vec3;
using game::Explosive;
using game::Mgl;
using game::Rpg;

// Fires launchers that hover with gravity off, steps frames, and follows each shot by counting
// components in the scene. A rocket shows up in Projectiles(), a grenade in Charges(), and a blast
// of either in Explosions(). The counts are of the moment, so the loops that wait for a blast stop
// on the first frame that shows one. Grenades are watched through handles, because they can vanish
// during any frame.
class Launchers : public WeaponTest {
 protected:
  template <class T>
  T* Hovering(const char* id, Vec3 at, float angle = 0) {
    T* gun = Place<T>(id, at, angle);
    // Null when the template could not be placed or carries no T, and passed on as null for the
    // test to check. The extra "template" is needed because the type of gun depends on T.
    if (gun) gun->template GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    return gun;
  }
  int Explosions() { return static_cast<int>(scene.FindObjectsOfType<game::ExplosionEffect>().size()); }
  int Charges() { return static_cast<int>(scene.FindObjectsOfType<Explosive>().size()); }
};

TEST_F(Launchers, TheRpgFiresOnceHidesItsRocketAndReloadsAfterItsShotRate) {
  int deploys = PlayCount("weapon deploy");
  Rpg* rpg = Hovering<Rpg>("weapons/rpg", {0, 8, 0}, 90);
  ASSERT_NE(rpg, nullptr);
  Frames(1);
  EXPECT_EQ(PlayCount("weapon deploy"), deploys + 2) << "once when made, once in the reload before its first frame";
  engine::GameObject* loaded = rpg->rocketPlaceholder.Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->activeSelf());

  rpg->ShootSingle();
  EXPECT_FALSE(loaded->activeSelf());
  EXPECT_EQ(Projectiles().size(), 1u);
  Seconds(1);
  rpg->ShootSingle();
  EXPECT_EQ(Projectiles().size(), 1u) << "fire while reloading is ignored";
  // The timer counts up from the shot, and the ignored shot did not restart it. Another 0.55 s
  // makes 1.55 s in all, by which time the rocket is back in place.
  EXPECT_NEAR(rpg->reload.reloadTimer, 1, 0.02f);
  Seconds(0.55f);
  EXPECT_TRUE(loaded->activeSelf());
  EXPECT_EQ(PlayCount("weapon deploy"), deploys + 3);
  rpg->ShootSingle();
  EXPECT_EQ(Projectiles().size(), 2u);
}

TEST_F(Launchers, ALauncherWithNoReloadTimeIsReadyTheFrameAfterItsShot) {
  Mgl* mgl = Hovering<Mgl>("weapons/mgl", {0, 8, 0}, 90);
  // Set before the first frame and the first shot, so no reload has run with the template's own
  // rate.
  mgl->shotRate = 0;
  Frames(1);
  mgl->ShootSingle();
  // Even with no reload time the launcher stays busy until the next frame, so two shots cannot
  // leave in one frame.
  EXPECT_TRUE(mgl->reload.isShooting);
  Frames(1);
  EXPECT_FALSE(mgl->reload.isShooting);
}

TEST_F(Launchers, ARocketGoesOffWhereItHitsAndHurtsTheDollThere) {
  game::Ragdoll2D* doll = StandingDoll(5);
  float health = TotalHealth(*doll);
  Rpg* rpg = Hovering<Rpg>("weapons/rpg", {0, ChestHeight(*doll), 0});
  ASSERT_NE(rpg, nullptr);
  Frames(1);
  rpg->ShootSingle();
  // Gives the rocket at most 60 frames to arrive and stops at the first blast, before its effect
  // can go away.
  for (int i = 0; i < 60 && Explosions() == 0; ++i) Frames(1);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_LT(TotalHealth(*doll), health - 100);
}

TEST_F(Launchers, AGrenadeBouncesOffTheFloorAndGoesOffWhenItsFuseBurnsDown) {
  AddFloor();
  Mgl* mgl = Hovering<Mgl>("weapons/mgl", {0, 1, 0}, 30);
  ASSERT_NE(mgl, nullptr);
  Frames(1);
  mgl->ShootSingle();
  ASSERT_EQ(Charges(), 1);
  Explosive* grenade = scene.FindObjectOfType<Explosive>();
  // The handle turns empty once the body is destroyed, where a plain pointer would dangle.
  engine::Handle<engine::Rigidbody2D> body = grenade->GetComponent<engine::Rigidbody2D>();
  bool bounced = false;
  float lastVy = 0;
  for (int i = 0; i < 80 && body; ++i) {
    Frames(1);
    // The loop's own test ran before this frame; the grenade may have gone off during it.
    if (!body) break;
    float vy = body->velocity().y;
    // A bounce is a fall faster than 0.5 on one frame and a rise faster than 0.5 on the next: -3
    // then 1.2 counts, -0.3 then 0.6 does not. Once seen it stays seen.
    bounced = bounced || (lastVy < -0.5f && vy > 0.5f);
    lastVy = vy;
  }
  EXPECT_TRUE(bounced) << "it came off the floor";
  EXPECT_EQ(Explosions(), 0) << "the floor does not set it off";
  Seconds(1);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(Charges(), 0);
}

// Walls stop what flies by a body of its own: a grenade lobbed at one (or skidding along the
// floor into one) stays on this side of it until it goes off.
TEST_F(Launchers, AGrenadeDoesNotPassThroughAWall) {
  AddFloor();
  // Level, lobbed upwards, and down at the floor so that the grenade reaches the wall from below.
  for (float angle : {0.0f, 20.0f, -20.0f}) {
    SCOPED_TRACE(angle);
    Mgl* mgl = Hovering<Mgl>("weapons/mgl", {0, 0.6f, 0}, angle);
    ASSERT_NE(mgl, nullptr);
    // Centred at x 3.5 and 1 wide, the wall has its near face at 3. It spans y from 0 to 4, so it
    // stands on the floor. The grenade's centre must therefore come past 2.5 but stay short of 3.
    engine::GameObject* wall = Box({3.5f, 2}, {1, 4});
    Frames(1);
    mgl->ShootSingle();
    Explosive* grenade = scene.FindObjectOfType<Explosive>();
    ASSERT_NE(grenade, nullptr);
    engine::Handle<Explosive> live = grenade;
    float furthest = 0;
    for (int i = 0; i < 90 && live; ++i) {
      furthest = std::max(furthest, live->transform().position().x);
      Frames(1);
    }
    EXPECT_LT(furthest, 3.0f);
    EXPECT_GT(furthest, 2.5f) << "it reached the wall";
    // The launcher sits in the spawn container, but the wall does not and has to be destroyed by
    // itself. Both must be gone before the next angle sets up on the same spot.
    spawn->ClearItems();
    engine::Destroy(wall);
    Frames(1);
  }
}

TEST_F(Launchers, AGrenadeGoesOffAtOnceOnADoll) {
  game::Ragdoll2D* doll = StandingDoll(2.5f);
  float health = TotalHealth(*doll);
  Mgl* mgl = Hovering<Mgl>("weapons/mgl", {0, ChestHeight(*doll) + 0.2f, 0});
  Frames(1);
  mgl->ShootSingle();
  for (int i = 0; i < 40 && Explosions() == 0; ++i) Frames(1);
  EXPECT_EQ(Explosions(), 1);
  // Scene time also includes the frames in which the doll settled, so the flight itself was
  // shorter still.
  EXPECT_LT(scene.time.time, 1.0f) << "well before its fuse";
  EXPECT_LT(TotalHealth(*doll), health - 50);
}

}  // namespace
}  // namespace weapontest
