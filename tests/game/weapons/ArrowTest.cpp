// Arrows and the speargun: sticking into dolls and walls, the arrow's own wear, and the
// speargun's reload.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/weapons/ArrowProjectile.h"
#include "game/weapons/Speargun.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::ArrowProjectile;
using game::DestructibleBodyPart;
using game::Speargun;

// Checks an arrow's life from sticking to breaking, and the speargun that fires it. Some tests
// raise the tip's events or call the arrow's collision and damage methods directly, which fixes
// the exact hit. Others fire a real gun and let the physics carry the arrow to its target. In
// both, the outcome is read from the arrow's joint and health, the target's health or recorded
// calls, and the sounds played. A broken or cleared arrow leaves the scene only once a frame has
// run, so tests step a frame before counting arrows.
class Arrows : public WeaponTest {
 protected:
  // A hovering speargun aimed right.
  Speargun* Gun(Vec3 at) {
    Speargun* gun = Place<Speargun>("weapons/speargun", at);
    // The null check passes a failed Place on to the caller's ASSERT_NE. Without gravity the gun
    // stays at the height from which a test aims.
    if (gun) gun->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    return gun;
  }
  // Gravity is off here so the arrow stays level with its target; a test that needs it to hang or
  // fall has to turn gravity back on.
  ArrowProjectile* Arrow(Vec3 at) {
    ArrowProjectile* a = Place<ArrowProjectile>("weapons/projectiles/arrow", at);
    if (a) a->rb->SetGravityScale(0);
    return a;
  }
  // Stuck arrows count too, since this finds them by component and not by motion.
  std::vector<ArrowProjectile*> Flying() { return scene.FindObjectsOfType<ArrowProjectile>(); }
  // A synthetic contact of `arrow` with `other` pushing with `impulse`.
  static engine::Collision2D Contact(engine::GameObject& other, float impulse) {
    engine::Collision2D c;
    // Just the object struck and one contact point are filled in. The point and normal are fixed,
    // so the impulse alone decides how hard the hit is.
    c.gameObject = &other;
    engine::ContactPoint2D p;
    p.point = {1, 1};
    p.normal = {-1, 0};
    p.normalImpulse = impulse;
    c.contacts.push_back(p);
    return c;
  }
};

TEST_F(Arrows, TheTipStickingIntoABodyPartDealsItsDemageOnceAndPinsAtTheNearestSurfacePoint) {
  game::Ragdoll2D* doll = StandingDoll(0);
  DestructibleBodyPart* torso = doll->transform().Find("Torso")->gameObject().GetComponent<DestructibleBodyPart>();
  DestructibleBodyPart* head = doll->transform().Find("Head")->gameObject().GetComponent<DestructibleBodyPart>();
  Vec3 at = torso->transform().position();
  ArrowProjectile* arrow = Arrow({at.x - 1, at.y, 0});
  ASSERT_NE(arrow, nullptr);
  float health = torso->health;
  // Raising the tip's event by hand stands for one touch, with no flight or body contact adding
  // damage of its own.
  arrow->tip->OnTipTriggeredDestructibleBodyPart.Raise(torso, torso->GetCollider());
  EXPECT_FLOAT_EQ(torso->health, health - 10);
  ASSERT_TRUE(arrow->IsStuck());
  EXPECT_EQ(arrow->joint->connectedBody(), torso->GetRb());
  // The expected pin is the torso's surface point nearest the arrow's position, one unit to its
  // left. The joint stores that point twice, in the torso's space and in the arrow's, so both
  // anchors must map back to the same world point.
  Vec2 q = torso->GetCollider()->ClosestPoint({at.x - 1, at.y});
  Vec3 pinned = torso->transform().TransformPoint(Vec3(arrow->joint->connectedAnchor()));
  EXPECT_NEAR(pinned.x, q.x, 1e-3);
  EXPECT_NEAR(pinned.y, q.y, 1e-3);
  Vec3 own = arrow->transform().TransformPoint(Vec3(arrow->joint->anchor()));
  EXPECT_NEAR(own.x, q.x, 1e-3);

  // Stuck once: neither the same part again nor another part takes anything more.
  float headHealth = head->health;
  arrow->tip->OnTipTriggeredDestructibleBodyPart.Raise(torso, torso->GetCollider());
  arrow->tip->OnTipTriggeredDestructibleBodyPart.Raise(head, head->GetCollider());
  // A plain rigidbody is reported through a separate event, which must respect the first pin as
  // well.
  arrow->tip->OnTipTriggeredRigidBody.Raise(head->GetRb(), head->GetCollider());
  EXPECT_FLOAT_EQ(torso->health, health - 10);
  EXPECT_FLOAT_EQ(head->health, headHealth);
  EXPECT_EQ(arrow->joint->connectedBody(), torso->GetRb());
}

TEST_F(Arrows, ASpeargunArrowSticksInADollAndInAWallWithoutHurtingTheWall) {
  game::Ragdoll2D* doll = StandingDoll(2.5f);
  float health = TotalHealth(*doll);
  float y = ChestHeight(*doll);
  Speargun* gun = Gun({0, y - 0.075f, 0});
  ASSERT_NE(gun, nullptr);
  Frames(1);
  gun->ShootSingle();
  Frames(40);
  ASSERT_EQ(Flying().size(), 1u);
  ArrowProjectile* first = Flying()[0];
  EXPECT_TRUE(first->IsStuck());
  ASSERT_NE(first->joint->connectedBody(), nullptr);
  EXPECT_NE(first->joint->connectedBody()->GetComponent<DestructibleBodyPart>(), nullptr);
  // An upper bound, because the tip accounts for 10 and the arrow's body may do further harm as it
  // strikes.
  EXPECT_LE(TotalHealth(*doll), health - 10);

  // Up into a wall: pinned where it struck, the wall taking no tip damage.
  DemageRecorder* wall = nullptr;
  // Centred at y 6 and 1 high, the box has its underside at 5.5, the height checked for the tip
  // below.
  Box({0, 6}, {6, 1}, 0, &wall);
  gun->RotateTo({0, 1});
  // Outlasts the one second reload; a press before it ends would be ignored and no second arrow
  // would appear.
  Seconds(1.2f);
  gun->ShootSingle();
  Frames(40);
  ArrowProjectile* second = nullptr;
  // Keeps whichever arrow is not the first, and stays null if there is no other.
  for (auto* a : Flying()) second = a != first ? a : second;
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsStuck());
  // The box has no rigidbody, so the joint has no connected body and holds the arrow to a fixed
  // point in the world.
  EXPECT_EQ(second->joint->connectedBody(), nullptr);
  EXPECT_NEAR(second->transform().Find("Tip")->position().y, 5.5f, 0.25f);
  // Impact calls from the arrow's body are allowed; a "sender" call would mean the tip had dealt
  // its damage.
  for (auto& c : wall->calls) EXPECT_NE(c.kind, "sender");
  Frames(30);
  EXPECT_NEAR(second->transform().Find("Tip")->position().y, 5.5f, 0.25f) << "it hangs where it stuck";
}

// Whatever it strikes and at whatever angle, the arrow is held by its head, where it went in (the
// pin is the struck surface's point nearest the arrow's own position, so that is the head), and
// its pin lets it wobble but not swing down.
TEST_F(Arrows, ASpeargunArrowIsPinnedByItsHeadWhereItWentIn) {
  struct Case {
    const char* name;
    Vec2 aim;
    bool doll;
  };
  // The wall's near face is at x 3. In the last case a straight line from y 1.2 with slope -0.35
  // comes down to y 0 about 3.4 units along (1.2 / 0.35).
  const Case cases[] = {{"a doll's chest", {1, 0}, true}, {"a wall", {1, 0}, false}, {"the floor, glancing", {1, -0.35f}, false}};
  AddFloor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float y = 1.2f;
    engine::GameObject* target = nullptr;
    if (c.doll) {
      game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {2.5f, 0.005f, 0});
      Frames(2);
      y = ChestHeight(*doll) - 0.075f;
      target = &doll->gameObject();
    } else if (c.aim.y == 0) {
      target = Box({3.5f, 3}, {1, 6});
    }
    Speargun* gun = Gun({0, y, 0});
    ASSERT_NE(gun, nullptr);
    gun->RotateTo(c.aim);
    Frames(1);
    gun->ShootSingle();
    ASSERT_EQ(Flying().size(), 1u);
    ArrowProjectile* arrow = Flying()[0];
    Frames(60);
    ASSERT_TRUE(arrow->IsStuck());
    // Head-on it stays stuck in at the angle it went in, give or take a wobble, not dangling.
    Vec3 along = arrow->transform().TransformDirection({1, 0, 0});
    // Both level shots go in at 0 degrees, so the arrow's own angle is the error. The glancing
    // shot goes in at a slope and is left out.
    if (c.aim.y == 0) {
      EXPECT_NEAR(std::atan2(along.y, along.x) * 57.29578f, 0, 15);
    }
    Vec3 pin = arrow->transform().TransformPoint(Vec3(arrow->joint->anchor()));
    Vec3 head = arrow->tip->transform().position();
    EXPECT_LT((pin - head).Length(), 0.25f) << "pinned " << (pin - head).Length() << " from its head";
    EXPECT_GT(pin.y, c.aim.y < 0 ? -0.05f : 0.5f);
    // Each pass expects exactly one arrow in the scene, so this pass's arrow must be gone, with a
    // frame run, before the next shot.
    spawn->ClearItems();
    if (target) engine::Destroy(target);
    Frames(1);
  }
}

// The arrow starts with 50 health. The first hit of 30 leaves 20, and the second stops at 0
// instead of going to -10.
TEST_F(Arrows, HardContactsHurtTheOtherAndWearTheArrowUntilItBreaks) {
  ArrowProjectile* arrow = Arrow({0, 3, 0});
  DemageRecorder* other = nullptr;
  engine::GameObject* box = Box({5, 3}, {1, 1}, 0, &other);
  Frames(1);
  arrow->OnCollisionEnter2D(Contact(*box, 1));
  EXPECT_TRUE(other->calls.empty()) << "an impulse of 1 is no hit";
  arrow->OnCollisionEnter2D(Contact(*box, 30));
  ASSERT_EQ(other->calls.size(), 1u);
  EXPECT_EQ(other->calls[0].kind, "impact");
  EXPECT_FLOAT_EQ(other->calls[0].demage, 30);
  EXPECT_FLOAT_EQ(arrow->health, 20);
  int breaks = PlayCount("arrow break");
  arrow->OnCollisionEnter2D(Contact(*box, 30));
  EXPECT_FLOAT_EQ(arrow->health, 0);
  EXPECT_EQ(PlayCount("arrow break"), breaks + 1);
  // The break effect hangs under the spawn container, not the arrow, so it can outlast the arrow,
  // which is gone a frame later.
  EXPECT_EQ(ChildCount(*spawn->GetSpawnContainer(), "ArrowBreak"), 1);
  Frames(1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(Arrows, BurningTenAFrameBreaksAFreshArrowOnTheFifthFrame) {
  ArrowProjectile* arrow = Arrow({0, 3, 0});
  Frames(1);
  for (int frame = 1; frame <= 5; ++frame) {
    // Five calls of 10 use up the 50 health exactly: 10 is left after the fourth frame and 0 after
    // the fifth.
    arrow->TakeContinuousDemage({0, 3, 0}, {0, 1, 0}, 10);
    EXPECT_TRUE(arrow->continuousDemageParticles->activeSelf()) << frame;
    EXPECT_EQ(arrow->health <= 0, frame == 5) << frame;
    if (frame < 5) Frames(1);
  }
  Frames(1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(Arrows, HitsShowAnImpactEffectEachAddingOneWhenAllArePlaying) {
  ArrowProjectile* arrow = Arrow({0, 3, 0});
  Frames(1);
  arrow->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 1);
  // The first effect is still playing in this same frame, so the second hit needs another one.
  arrow->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 1);
  EXPECT_EQ(arrow->impactParticles.size(), 2u);
  Seconds(1.5f);
  arrow->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 1);
  EXPECT_EQ(arrow->impactParticles.size(), 2u) << "a finished effect is reused";
  // Three hits of 1 from 50.
  EXPECT_FLOAT_EQ(arrow->health, 47);
}

TEST_F(Arrows, AnArrowPinnedToABodyThatIsDestroyedLetsGoAndFalls) {
  engine::GameObject* target = Box({0, 3}, {1, 1});
  auto* body = target->AddComponent<engine::Rigidbody2D>();
  // Kinematic, so neither gravity nor the hanging arrow's weight moves the box and its left face
  // stays at x -0.5.
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  ArrowProjectile* arrow = Arrow({-1.2f, 3, 0});
  // Undoes the helper's zero gravity, without which the released arrow would have no reason to
  // fall.
  arrow->rb->SetGravityScale(1);
  Frames(1);
  engine::LogCapture log;
  arrow->tip->OnTipTriggeredRigidBody.Raise(body, target->GetComponent<engine::Collider2D>());
  // It hangs from the pin, which stays at the box's face.
  auto pin = [&] { return arrow->transform().TransformPoint(Vec3(arrow->joint->anchor())); };
  Frames(20);
  EXPECT_NEAR(pin().x, -0.5f, 0.05f);
  EXPECT_NEAR(pin().y, 3, 0.05f);
  engine::Destroy(target);
  Frames(30);
  EXPECT_FALSE(arrow->IsStuck());
  EXPECT_EQ(arrow->joint->connectedBody(), nullptr);
  // The underlying physics joint must be gone too, not just the component's reference to the body.
  EXPECT_EQ(arrow->joint->joint(), nullptr);
  EXPECT_LT(pin().y, 2.5f);
  for (auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(Arrows, TheSpeargunShowsItsLoadedArrowIgnoresFireWhileReloadingAndDeploysOnEachReload) {
  int deploys = PlayCount("weapon deploy");
  Speargun* gun = Gun({0, 3, 0});
  ASSERT_NE(gun, nullptr);
  Frames(1);
  EXPECT_EQ(PlayCount("weapon deploy"), deploys + 2) << "once when made, once in the reload before its first frame";
  engine::GameObject* loaded = gun->arrowPlaceHolder.Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->activeSelf());

  gun->ShootSingle();
  EXPECT_FALSE(loaded->activeSelf());
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.5f);
  gun->ShootSingle();
  EXPECT_EQ(Flying().size(), 1u);
  // Half a second into a one second reload the timer reads 0.5; a restart would have put it back
  // at its starting value.
  EXPECT_NEAR(gun->reload.reloadTimer, 0.5f, 0.02f) << "a press while reloading does not restart it";
  // Brings the total to 1.05 s, just past the end of the reload, when the loaded arrow shows again
  // and the third deploy sound plays.
  Seconds(0.55f);
  EXPECT_TRUE(loaded->activeSelf());
  EXPECT_FALSE(gun->reload.isShooting);
  EXPECT_EQ(PlayCount("weapon deploy"), deploys + 3);
  gun->ShootSingle();
  EXPECT_EQ(Flying().size(), 2u);
}

}  // namespace
}  // namespace weapontest
