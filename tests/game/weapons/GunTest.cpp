// Projectile guns in a real scene: aiming, the shot and what it leaves, held fire, and the
// projectiles' flight and single hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/BodyDemage.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/weapons/ArrowProjectile.h"
#include "game/weapons/ProjectileWeapon.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Projectile;
using game::ProjectileWeapon;

class Guns : public WeaponTest {
 protected:
  // A bare gun with its barrel at its centre and the tip one unit ahead.
  ProjectileWeapon* BareGun(Vec3 at, bool raycast) {
    scene.BeginBatch();
    engine::GameObject* o = scene.CreateObject("Gun", &spawn->GetSpawnContainer()->transform());
    o->SetLayer(engine::Layers::NameToLayer("Weapon"));
    o->transform().SetPosition(at);
    engine::GameObject* barrel = scene.CreateObject("Barrel", &o->transform());
    engine::GameObject* tip = scene.CreateObject("BarrelTip", &o->transform());
    tip->transform().SetLocalPosition({1, 0, 0});
    auto* gun = o->AddComponent<game::SingleShotProjectileWeapon>();
    gun->barrel = barrel;
    gun->barrelTip = tip;
    gun->projectilePf = {"weapons/projectiles/bullet"};
    gun->useRaycast = raycast;
    gun->demageMask = engine::LayerMask::GetMask("Default", "BodyPart");
    gun->shootSounds = {};
    scene.EndBatch({o});
    return gun;
  }
};

TEST_F(Guns, ARayCastShotStartsAtTheTipWithTheAimedHitAndLandsThere) {
  ProjectileWeapon* gun = BareGun({0, 0, 0}, true);
  DemageRecorder* target = nullptr;
  Box({5.5f, 0}, {1, 1}, 0, &target);
  gun->ShootSingle();
  std::vector<Projectile*> shots = Projectiles();
  ASSERT_EQ(shots.size(), 1u);
  Projectile* p = shots[0];
  EXPECT_EQ(p->transform().parent(), &spawn->GetSpawnContainer()->transform());
  EXPECT_NEAR(p->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(p->rh.point.x, 5, 1e-4);
  EXPECT_NEAR(p->rh.point.y, 0, 1e-4);
  EXPECT_NEAR(p->rh.normal.x, -1, 1e-4);
  EXPECT_NEAR(p->rh.normal.y, 0, 1e-4);

  Frames(30);
  ASSERT_EQ(target->calls.size(), 1u);
  EXPECT_EQ(target->calls[0].kind, "sender");
  EXPECT_NEAR(target->calls[0].point.x, 5, 1e-4);
  EXPECT_NEAR(target->calls[0].normal.x, -1, 1e-4);
  EXPECT_FLOAT_EQ(target->calls[0].demage, 25);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(Guns, AShotAtNothingMakesNoProjectileButFlashesLightsRecoilsAndSounds) {
  auto* pistol = Place<ProjectileWeapon>("weapons/pistol", {0, 5, 0}, 90);
  ASSERT_NE(pistol, nullptr);
  pistol->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Frames(1);
  int shotsBefore = PlayCount("pistol shot");
  pistol->ShootSingle();
  EXPECT_TRUE(Projectiles().empty());
  EXPECT_TRUE(pistol->muzzleFlash->isPlaying());
  EXPECT_FLOAT_EQ(pistol->spotLight->intensity, 10);
  EXPECT_EQ(PlayCount("pistol shot"), shotsBefore + 1);
  Frames(1);
  EXPECT_EQ(pistol->animator->currentStateName(), "Kick");
  // Lit for a whole frame at least, then out.
  Frames(2);
  EXPECT_FLOAT_EQ(pistol->spotLight->intensity, 0);
}

TEST_F(Guns, HeldFireShootsOnTheFirstFrameThenEveryShotRateAndAReholdRunsDownTheRest) {
  auto* rifle = Place<ProjectileWeapon>("weapons/rifle", {0, 5, 0}, 90);
  ASSERT_NE(rifle, nullptr);
  ASSERT_TRUE(rifle->isAutomatic);
  ASSERT_FLOAT_EQ(rifle->shotRate, 0.1f);
  rifle->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  std::vector<int> shotFrames;
  int before = PlayCount("rifle shot");
  for (int frame = 1; frame <= 60; ++frame) {
    rifle->StartShootContinous();
    if (PlayCount("rifle shot") > before) shotFrames.push_back(frame);
    before = PlayCount("rifle shot");
    Frames(1);
  }
  ASSERT_FALSE(shotFrames.empty());
  EXPECT_EQ(shotFrames[0], 1);
  for (size_t i = 1; i < shotFrames.size(); ++i) {
    int gap = shotFrames[i] - shotFrames[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " after shot " << i;
  }
  EXPECT_GE(shotFrames.size(), 9u);

  // Let go two frames after a shot: a new hold waits out the rest of the interval.
  rifle->StopShootContinous();
  rifle->shootingTimer = 0.1f;
  Frames(10);
  before = PlayCount("rifle shot");
  rifle->StartShootContinous();
  EXPECT_EQ(PlayCount("rifle shot"), before);
}

TEST_F(Guns, RotateToAimsAndFlipsTheGunSoItIsNeverUpsideDown) {
  auto* pistol = Place<ProjectileWeapon>("weapons/pistol", {0, 5, 0});
  ASSERT_NE(pistol, nullptr);
  pistol->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  struct Case {
    Vec2 direction;
    float angle;
    bool upright;
  };
  const Case cases[] = {{{0, 1}, 90, true},      {{-1, 0}, 180, false}, {{-1, 0}, 180, false},
                        {{1, 0}, 0, true},       {{1, 1}, 45, true},    {{-1, -1}, 225, false},
                        {{0, 0}, 225, false},    {{0, -1}, 270, true}};
  for (const Case& c : cases) {
    pistol->RotateTo(c.direction);
    // As aimed, and still so once the physics has moved it on a frame.
    for (int frame = 0; frame < 2; ++frame) {
      engine::Transform& t = pistol->transform();
      float z = std::fmod(t.eulerAngles().z + 360.0f, 360.0f);
      EXPECT_NEAR(z, c.angle, 1e-3) << c.direction.x << "," << c.direction.y << " frame " << frame;
      EXPECT_EQ(t.localScale().y > 0, c.upright) << c.direction.x << "," << c.direction.y;
      // The barrel always points where the stick does.
      if (c.direction.SqrLength() > 0) {
        Vec3 d = pistol->GetBarelDirection();
        Vec2 want = c.direction * (1 / c.direction.Length());
        EXPECT_NEAR(d.x, want.x, 1e-3);
        EXPECT_NEAR(d.y, want.y, 1e-3);
      }
      Frames(1);
    }
  }
}

TEST_F(Guns, AProjectileFliesToItsStoredHitOrStraightOnAndLivesItsTtl) {
  ProjectileWeapon* gun = BareGun({0, 0, 0}, false);
  gun->ShootSingle();
  ASSERT_EQ(Projectiles().size(), 1u);
  Projectile* straight = Projectiles()[0];
  straight->speed = 10;
  Frames(12);  // 0.2 s along its own forward, the barrel's way
  EXPECT_NEAR(straight->transform().position().x, 1 + 2, 0.02);

  // One aimed at a point three units away: there after 0.3 s, and it stays.
  DemageRecorder* wall = nullptr;
  engine::GameObject* box = Box({10, 3}, {1, 1}, engine::Layers::NameToLayer("Weapon"), &wall);
  Projectile* aimed = Projectiles()[0];
  engine::RaycastHit2D hit = engine::Physics2D::Of(scene).Raycast({aimed->transform().position().x, 3}, {1, 0});
  ASSERT_TRUE(hit);
  aimed->transform().SetPosition({hit.point.x - 3, 3, 0});
  aimed->MoveTo(hit);
  Frames(12);
  EXPECT_NEAR(aimed->transform().position().x, hit.point.x - 1, 0.02);
  Frames(8);
  EXPECT_NEAR(aimed->transform().position().x, hit.point.x, 1e-4);
  Frames(5);
  EXPECT_NEAR(aimed->transform().position().x, hit.point.x, 1e-4);
  EXPECT_TRUE(wall->calls.empty()) << "the box's layer is off the projectile's mask";

  // Its target gone, it carries on straight.
  engine::Destroy(box);
  Frames(6);
  EXPECT_GT(aimed->transform().position().x, hit.point.x + 0.5f);
  // And it is gone its ttl (1.5 s) after it was made.
  Frames(60);
  EXPECT_TRUE(Projectiles().empty());
}

TEST_F(Guns, AProjectileHurtsOnceEvenWhenTwoThingsTouchItOrItIsAskedAfterward) {
  DemageRecorder* a = nullptr;
  DemageRecorder* b = nullptr;
  engine::GameObject* boxA = Box({3, 0.2f}, {0.4f, 0.4f}, 0, &a);
  Box({3, -0.2f}, {0.4f, 0.4f}, 0, &b);
  ProjectileWeapon* gun = BareGun({0, 0, 0}, false);
  gun->ShootSingle();
  engine::Handle<Projectile> p = Projectiles().at(0);
  p->speed = 0;
  p->transform().SetPosition({3, 0, 0});
  Frames(3);
  EXPECT_EQ(a->calls.size() + b->calls.size(), 1u);
  EXPECT_EQ(p, nullptr);

  // Within one frame: a second trigger, and a body part asking, get nothing.
  gun->ShootSingle();
  p = Projectiles().at(0);
  size_t before = a->calls.size();
  p->OnTriggerEnter2D(*boxA->GetComponent<engine::Collider2D>());
  p->OnTriggerEnter2D(*boxA->GetComponent<engine::Collider2D>());
  EXPECT_EQ(a->calls.size(), before + 1);
  p->DemageGivent();
  EXPECT_FLOAT_EQ(p->MaxDemageAmount(), 0);
}

TEST_F(Guns, BeingAskedFirstGivesTheFixedAmountOnceAndEndsIt) {
  ProjectileWeapon* gun = BareGun({0, 0, 0}, false);
  gun->ShootSingle();
  Projectile* p = Projectiles().at(0);
  EXPECT_TRUE(p->IsFixed());
  p->DemageGivent();
  EXPECT_FLOAT_EQ(p->MaxDemageAmount(), 25);
  EXPECT_TRUE(p->IsSpent());
  Frames(1);
  EXPECT_TRUE(Projectiles().empty());
}

// Fired straight, with no aimed hit: the wound goes where it struck, not to the origin.
TEST_F(Guns, AStraightShotWoundsADollWhereItStrikes) {
  game::Ragdoll2D* doll = StandingDoll(6);
  ASSERT_NE(doll, nullptr);
  float health = TotalHealth(*doll);
  float y = ChestHeight(*doll);
  ProjectileWeapon* gun = BareGun({3, y, 0}, false);
  gun->ShootSingle();
  Projectiles().at(0)->speed = 12;
  Frames(30);
  EXPECT_FLOAT_EQ(TotalHealth(*doll), health - 25);
  std::vector<Vec3> wounds = Wounds(*doll);
  ASSERT_EQ(wounds.size(), 1u);
  EXPECT_NEAR(wounds[0].y, y, 0.15f);
  EXPECT_NEAR(wounds[0].x, 6, 0.4f);
}

// A shot that enters something other than what its aiming ray hit (or that was never aimed)
// reports the spot it struck on what it entered, facing back along its flight.
TEST_F(Guns, AShotReportsWhereItEnteredWhenItHasNoAimedHitForThatCollider) {
  struct Case {
    const char* name;
    bool raycast;
  };
  for (const Case& c : {Case{"fired straight", false}, Case{"aimed at a wall behind", true}}) {
    SCOPED_TRACE(c.name);
    DemageRecorder* wall = nullptr;
    DemageRecorder* inTheWay = nullptr;
    engine::GameObject* far = Box({8.5f, 0}, {1, 1}, 0, &wall);
    ProjectileWeapon* gun = BareGun({0, 0, 0}, c.raycast);
    gun->ShootSingle();
    ASSERT_EQ(Projectiles().size(), 1u);
    Projectiles()[0]->speed = 6;
    // Stepped into the line of fire after the shot was aimed.
    engine::GameObject* near = Box({3.2f, 0.15f}, {0.4f, 0.4f}, 0, &inTheWay);
    Frames(60);
    EXPECT_TRUE(wall->calls.empty());
    ASSERT_EQ(inTheWay->calls.size(), 1u);
    const DemageRecorder::Call& hit = inTheWay->calls[0];
    EXPECT_NEAR(hit.point.x, 3, 0.06f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.normal.y, 0, 1e-4);
    engine::Destroy(&gun->gameObject());
    engine::Destroy(far);
    engine::Destroy(near);
    Frames(1);
  }
}

// A barrel and tip at one point give no direction: the weapon says so when it is made and then
// fires nothing, whatever kind it is.
TEST_F(Guns, AWeaponWhoseBarrelAndTipCoincideFiresNothing) {
  DemageRecorder* target = nullptr;
  Box({0.5f, 0}, {20, 20}, 0, &target);
  for (const char* id : {"weapons/pistol", "weapons/speargun", "weapons/pulse_laser", "weapons/beam_laser"}) {
    SCOPED_TRACE(id);
    engine::LogCapture log;
    scene.BeginBatch();
    engine::GameObject* o = content_->templates().Instantiate(id, &spawn->GetSpawnContainer()->transform());
    ASSERT_NE(o, nullptr);
    auto* weapon = o->GetComponent<game::Weapon>();
    weapon->barrelTip->transform().SetLocalPosition(weapon->barrel->transform().localPosition());
    scene.EndBatch({o});
    EXPECT_TRUE(log.Contains("has no barrel direction")) << id;
    weapon->ShootSingle();
    weapon->StartShootContinous();
    Frames(2);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_TRUE(scene.FindObjectsOfType<game::ArrowProjectile>().empty());
    EXPECT_TRUE(target->calls.empty());
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(Guns, APistolBulletWoundsADollWithBlood) {
  game::Ragdoll2D* doll = StandingDoll(4);
  ASSERT_NE(doll, nullptr);
  float health = TotalHealth(*doll);
  auto* pistol = Place<ProjectileWeapon>("weapons/pistol", {0, ChestHeight(*doll) - 0.05f, 0});
  ASSERT_NE(pistol, nullptr);
  pistol->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Seconds(1);  // past the doll's gap between bursts
  int burstsBefore = Bursts(*doll);
  pistol->ShootSingle();
  Frames(20);
  EXPECT_FLOAT_EQ(TotalHealth(*doll), health - 25);
  EXPECT_GT(Bursts(*doll), burstsBefore);
}


}  // namespace
}  // namespace weapontest
