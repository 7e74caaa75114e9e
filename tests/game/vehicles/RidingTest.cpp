// Dolls riding the real vehicles: boarding by falling onto one, the riding anchors, turning
// with the scooter, and every way a ride ends (a lost leg, death, either side deleted).
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicletest {
namespace {

using game::KickScooter;
using game::Ragdoll2D;
using game::Vehicle;

class Riding : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    AddFloor(80);
  }
};

TEST_F(Riding, ADollFallingOntoTheScooterGripsItSitsAndSelectsIt) {
  auto* scooter = Place<KickScooter>("kick_scooter");
  ASSERT_NE(scooter, nullptr);
  Ragdoll2D* r = DropOnto(*scooter);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->currentDockable.Get(), static_cast<game::IDockable*>(scooter));
  EXPECT_TRUE(scooter->isDocked);
  EXPECT_EQ(scooter->ragdoll.Get(), r);
  engine::Rigidbody2D* deck = scooter->GetRb();
  EXPECT_TRUE(Holds(FootJoint(r->leftFoot), deck));
  EXPECT_TRUE(Holds(FootJoint(r->rightFoot), deck));
  EXPECT_TRUE(Holds(HandJoint(r->leftPalm), deck));
  EXPECT_TRUE(Holds(HandJoint(r->rightPalm), deck));
  EXPECT_FALSE(Balancing(r->leftLeg));
  EXPECT_FALSE(Balancing(r->rightLeg));
  EXPECT_TRUE(Balancing(r->torso));
  engine::Collider2D& grip = *scooter->GetCollider();
  for (engine::Collider2D* c : {r->leftPalm->GetCollider(), r->rightPalm->GetCollider(),
                                r->leftForearm->GetCollider(), r->rightForearm->GetCollider()}) {
    EXPECT_TRUE(physics->IsIgnored(grip, *c));
  }
  EXPECT_FALSE(physics->IsIgnored(grip, *r->leftFoot->GetCollider()));
  EXPECT_EQ(spawn->GetCurrentSelection(), static_cast<game::ISpawnable*>(scooter));
  // Boarded once: one flip link each way.
  EXPECT_EQ(scooter->OnFlip.subscriberCount(), 1u);
  EXPECT_EQ(r->OnFlip.subscriberCount(), 1u);

  // A tap on the rider or on a wheel stands for the scooter.
  EXPECT_EQ(r->GetParentSpawnable(), static_cast<game::ISpawnable*>(scooter));
  auto* wheel = scooter->frontWheel->connectedBody()->GetComponent<game::Wheel>();
  EXPECT_EQ(wheel->GetMainGameObject(), &scooter->gameObject());
  wheel->parentSpawnable = nullptr;
  EXPECT_EQ(wheel->GetMainGameObject(), nullptr);

  // A second doll touching the ridden scooter is not offered the ride.
  Ragdoll2D* second = DropOnto(*scooter, 1.2f);
  EXPECT_FALSE(second->currentDockable);
  EXPECT_EQ(scooter->ragdoll.Get(), r);

  // A rider offered a second vehicle keeps to the first.
  Vehicle* board = Place("skateboard", 4);
  r->Dock(board);
  EXPECT_EQ(r->currentDockable.Get(), static_cast<game::IDockable*>(scooter));
  EXPECT_FALSE(board->isDocked);
  EXPECT_TRUE(Holds(FootJoint(r->leftFoot), scooter->GetRb()));
}

TEST_F(Riding, TheSkateboardHoldsOnlyTheFeetAndTheDollKeepsStanding) {
  Vehicle* board = Place("skateboard");
  Ragdoll2D* r = DropOnto(*board);
  ASSERT_EQ(r->currentDockable.Get(), static_cast<game::IDockable*>(board));
  EXPECT_TRUE(Holds(FootJoint(r->leftFoot), board->GetRb()));
  EXPECT_TRUE(Holds(FootJoint(r->rightFoot), board->GetRb()));
  EXPECT_TRUE(Off(HandJoint(r->leftPalm)));
  EXPECT_TRUE(Off(HandJoint(r->rightPalm)));
  EXPECT_TRUE(Balancing(r->leftLeg));
  EXPECT_FALSE(physics->IsIgnored(*board->GetCollider(), *r->leftPalm->GetCollider()));

  // Carried along standing.
  board->Move({1, 0});
  Seconds(2);
  board->Move({0, 0});
  EXPECT_GT(r->torso->transform().position().x, board->transform().position().x - 0.5f);
  EXPECT_LT(std::fabs(engine::DeltaAngle(0, r->torso->transform().eulerAngles().z)), 30.0f);
  EXPECT_TRUE(r->currentDockable);
}

// Which dolls board: not a dead one, not one missing a joint in each leg.
TEST_F(Riding, ADeadDollOrOneWithATearInEachLegDoesNotBoard) {
  struct Case {
    const char* name;
    std::vector<Ragdoll2D::JointRef Ragdoll2D::*> tears;
    bool boards;
  };
  const Case cases[] = {
      {"neck", {&Ragdoll2D::neck}, false},
      {"a knee and the other ankle", {&Ragdoll2D::leftKneeJoint, &Ragdoll2D::rightAncleJoint}, false},
      {"both tears in one leg", {&Ragdoll2D::leftKneeJoint, &Ragdoll2D::leftAncleJoint}, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    Vehicle* v = Place("skateboard", x);
    Ragdoll2D* r = Spawn("dolls/ragdoll", {x, 3, 0});
    for (auto tear : c.tears) Break(r->*tear);
    Frames(1);
    r->transform().SetPosition({x - 0.05f, 0.45f, 0});
    for (int i = 0; i < 90 && !r->currentDockable; ++i) Frames(1);
    EXPECT_EQ(static_cast<bool>(r->currentDockable), c.boards) << c.name;
    EXPECT_EQ(v->isDocked, c.boards) << c.name;
    x += 6;
  }
}

TEST_F(Riding, TheAnchorsGlideToTheGripsAndStopWithinAHundredth) {
  auto* scooter = Place<KickScooter>("kick_scooter");
  Ragdoll2D* r = DropOnto(*scooter);
  ASSERT_TRUE(r->currentDockable);
  engine::HingeJoint2D& hand = *HandJoint(r->leftPalm);
  engine::HingeJoint2D& foot = *FootJoint(r->rightFoot);
  engine::Vec2 grip(scooter->GetLeftArm()->localPosition());
  engine::Vec2 pedal(scooter->GetRightFoot()->localPosition());
  hand.SetConnectedAnchor(grip + engine::Vec2(1, 0));
  foot.SetConnectedAnchor(pedal + engine::Vec2(0, 1));
  Frames(1);
  EXPECT_NEAR(hand.connectedAnchor().x - grip.x, 11.0f / 12, 1e-4f);
  EXPECT_NEAR(foot.connectedAnchor().y - pedal.y, 13.0f / 15, 1e-4f);
  hand.SetConnectedAnchor(grip + engine::Vec2(0.009f, 0));
  Frames(1);
  EXPECT_NEAR(hand.connectedAnchor().x - grip.x, 0.009f, 1e-6f);
}

TEST_F(Riding, FlippingTheScooterTurnsItsRiderOnceAndTheRiderTurnsTheScooter) {
  auto* scooter = Place<KickScooter>("kick_scooter");
  Ragdoll2D* r = DropOnto(*scooter);
  ASSERT_TRUE(r->currentDockable);
  Seconds(0.5f);
  scooter->Flip();
  EXPECT_EQ(scooter->transform().localScale(), engine::Vec3(-1, 1, 1));
  EXPECT_TRUE(r->isFlipped);
  EXPECT_EQ(r->torso->transform().localScale().x, -1);
  Seconds(1);
  EXPECT_TRUE(r->currentDockable) << "still riding after the turn";
  EXPECT_TRUE(Ragdoll2D::IsPresent(r->leftWristJoint) && Ragdoll2D::IsPresent(r->rightWristJoint));

  // Driving right still goes right, mirrored or not.
  float x0 = scooter->transform().position().x;
  scooter->Move({1, 0});
  Seconds(1.5f);
  scooter->Move({0, 0});
  EXPECT_GT(scooter->transform().position().x, x0 + 0.5f);

  r->Flip();  // the rider turning by itself (as walking would)
  EXPECT_FALSE(r->isFlipped);
  EXPECT_EQ(scooter->transform().localScale(), engine::Vec3(1, 1, 1));

  // A scale other than exactly 1 comes back straight.
  scooter->transform().SetLocalScale({2, 1, 1});
  scooter->Mirror();
  EXPECT_EQ(scooter->transform().localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(Riding, LosingTheSecondLegsKneeDismounts) {
  auto* scooter = Place<KickScooter>("kick_scooter");
  Ragdoll2D* r = DropOnto(*scooter);
  ASSERT_TRUE(r->currentDockable);
  Break(r->leftKneeJoint);
  Frames(1);
  EXPECT_TRUE(r->currentDockable) << "one leg is enough to ride on";
  engine::LogCapture log;
  Break(r->rightKneeJoint);
  Frames(1);
  EXPECT_TRUE(log.Contains("undock"));
  EXPECT_FALSE(r->currentDockable);
  EXPECT_TRUE(AllOff(*r));
  EXPECT_FALSE(r->isBalanced);
  EXPECT_FALSE(scooter->isDocked);
  EXPECT_EQ(scooter->OnFlip.subscriberCount(), 0u);
  EXPECT_EQ(r->OnFlip.subscriberCount(), 0u);
  // The hands keep ignoring the scooter they held.
  EXPECT_TRUE(physics->IsIgnored(*scooter->GetCollider(), *r->leftPalm->GetCollider()));
}

// Records how many die sounds had played when its rider let go.
class SoundCheckingVehicle : public game::Vehicle {
 public:
  std::function<int()> dieSounds;
  int dieSoundsAtUndock = -1;
  void Undock() override {
    if (isDocked && dieSounds) dieSoundsAtUndock = dieSounds();
    Vehicle::Undock();
  }
};

TEST_F(Riding, DeathDismountsBeforeTheDieSound) {
  engine::GameObject* deck = scene.CreateObject("Deck");
  deck->transform().SetPosition({0, 0.2f, 0});
  auto* v = deck->AddComponent<SoundCheckingVehicle>();
  v->rb = deck->AddComponent<engine::Rigidbody2D>();
  engine::GameObject* foot = scene.CreateObject("FootPoint", &deck->transform());
  v->leftFootPoint = foot;
  v->dieSounds = [this] { return PlayedCount("doll die"); };
  Ragdoll2D* r = Spawn("dolls/ragdoll", {0, 0.3f, 0});
  r->Dock(v);
  ASSERT_TRUE(v->isDocked);
  EXPECT_TRUE(Holds(FootJoint(r->leftFoot), v->GetRb()));
  EXPECT_TRUE(Off(FootJoint(r->rightFoot)));  // no point for it
  engine::LogCapture log;
  Break(r->neck);
  EXPECT_TRUE(r->isDead);
  EXPECT_TRUE(log.Contains("undock"));
  EXPECT_EQ(v->dieSoundsAtUndock, 0);
  EXPECT_EQ(PlayedCount("doll die"), 1);
  EXPECT_FALSE(v->isDocked);
  EXPECT_TRUE(AllOff(*r));
}

// The rider sits, knees bent, from whatever height it fell on; killed on the scooter standing
// still, it does not stay propped up on the deck, however long it had been riding.
TEST_F(Riding, ARiderSitsOnAParkedScooterAndFallsOffWhenKilled) {
  float x = -30;
  for (float ride : {0.7f, 1.3f, 2.5f}) {
    for (float height : {0.25f, 0.6f}) {
      auto* scooter = Place<KickScooter>("kick_scooter", x);
      Ragdoll2D* r = DropOnto(*scooter, height);
      ASSERT_TRUE(r->currentDockable) << ride;
      Seconds(ride);
      EXPECT_GT(r->leftKneeJoint->jointAngle(), 30) << "dropped from " << height;
      EXPECT_GT(r->rightKneeJoint->jointAngle(), 30) << "dropped from " << height;
      Break(r->neck);
      Seconds(3);
      EXPECT_LT(r->torso->transform().position().y, 0.9f) << "still up on the deck after riding " << ride << " s";
      x += 10;
    }
  }
}

// A brittle riding joint breaks like any other; everything after it skips it.
TEST_F(Riding, ABrokenRidingJointIsSkipped) {
  auto* scooter = Place<KickScooter>("kick_scooter");
  Ragdoll2D* r = DropOnto(*scooter);
  ASSERT_TRUE(r->currentDockable);
  engine::Handle<engine::HingeJoint2D> hand = HandJoint(r->rightPalm);
  physics->Flush();
  physics->BreakJoint(*hand);
  Frames(3);
  EXPECT_FALSE(hand);
  // A hand gone altogether, its riding joint with it.
  engine::Destroy(&r->leftPalm->gameObject());
  Frames(3);
  EXPECT_FALSE(r->leftPalm);
  EXPECT_TRUE(r->currentDockable);
  r->Undock();
  EXPECT_TRUE(Off(FootJoint(r->leftFoot)));
  EXPECT_FALSE(scooter->isDocked);
}

class RideEnds : public Riding, public ::testing::WithParamInterface<const char*> {};

// Either side deleted or destroyed mid-ride: the other carries on alone, with nothing left
// joined to or listening to what went.
TEST_P(RideEnds, DeletingTheRiddenVehicleLetsTheRiderStandFree) {
  Vehicle* v = Place(GetParam());
  Ragdoll2D* r = DropOnto(*v);
  ASSERT_TRUE(r->currentDockable);
  engine::LogCapture log;
  v->Delete();
  EXPECT_FALSE(r->currentDockable);
  EXPECT_TRUE(AllOff(*r));
  Seconds(1);
  EXPECT_EQ(r->OnFlip.subscriberCount(), 0u);
  for (auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  EXPECT_FALSE(r->isDead);
}

TEST_P(RideEnds, ClearingTheRiddenVehicleWithTheSpawnedItemsLetsTheRiderGo) {
  Vehicle* v = Place(GetParam());
  Ragdoll2D* r = DropOnto(*v);
  ASSERT_TRUE(r->currentDockable);
  engine::LogCapture log;
  engine::Destroy(&v->gameObject());
  Frames(1);
  EXPECT_FALSE(r->currentDockable);
  EXPECT_TRUE(AllOff(*r));
  Seconds(0.5f);
  for (auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The spawned items cleared: the rider and its vehicle go in the same frame, in either order.
TEST_P(RideEnds, ARiderAndItsVehicleClearedTogetherLeaveNothingBehind) {
  for (bool riderFirst : {true, false}) {
    Vehicle* v = Place(GetParam());
    Ragdoll2D* r = DropOnto(*v);
    ASSERT_TRUE(r->currentDockable) << riderFirst;
    engine::Handle<Vehicle> vehicle = v;
    engine::Handle<Ragdoll2D> rider = r;
    engine::LogCapture log;
    engine::Destroy(riderFirst ? &r->gameObject() : &v->gameObject());
    engine::Destroy(riderFirst ? &v->gameObject() : &r->gameObject());
    Frames(2);
    EXPECT_FALSE(vehicle) << riderFirst;
    EXPECT_FALSE(rider) << riderFirst;
    for (auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
  }
}

TEST_P(RideEnds, ADeletedOrDestroyedRiderFreesItsVehicle) {
  Vehicle* v = Place(GetParam());
  for (bool deleted : {true, false}) {
    Ragdoll2D* r = DropOnto(*v);
    ASSERT_TRUE(r->currentDockable) << deleted;
    if (deleted) r->Delete();
    else engine::Destroy(&r->gameObject());
    Frames(1);
    EXPECT_FALSE(v->isDocked) << deleted;
    EXPECT_FALSE(v->ragdoll) << deleted;
    if (auto* scooter = dynamic_cast<KickScooter*>(v)) {
      EXPECT_EQ(scooter->OnFlip.subscriberCount(), 0u);
      scooter->Flip();  // turns only the scooter
      scooter->Flip();
    }
    v->Move({1, 0});
    Seconds(0.3f);
    v->Move({0, 0});
    Seconds(0.5f);
  }
}

// Carried both ways at full speed, at a smooth and at a slow frame rate, the rider stays on,
// the vehicle on its wheels, and its own spinning wheels never touch it.
TEST_P(RideEnds, ARiderDrivenBothWaysStaysOnItsWheelsAndUnhurt) {
  for (float fps : {60.0f, 30.0f}) {
    Vehicle* v = Place(GetParam(), fps == 60 ? 0 : 20);
    Ragdoll2D* r = DropOnto(*v);
    ASSERT_TRUE(r->currentDockable);
    Seconds(1);
    int coins = Coins();
    float x0 = v->transform().position().x;
    float tilt = 0;
    for (float dir : {1.0f, -1.0f}) {
      v->Move({dir, 0});
      for (int i = 0; i < 3 * fps; ++i) {
        loop.RunFrames(1, 1 / fps);
        tilt = std::max(tilt, std::fabs(engine::DeltaAngle(0, v->transform().eulerAngles().z)));
      }
      float x = v->transform().position().x;
      EXPECT_GT(dir * (x - x0), 1.5f) << fps << " driving " << dir;
      x0 = x;
    }
    v->Move({0, 0});
    EXPECT_TRUE(r->currentDockable) << fps;
    EXPECT_LT(tilt, 20) << fps;
    EXPECT_EQ(Coins(), coins) << fps;
    for (auto& bp : r->bodyParts) EXPECT_EQ(bp->health, bp->maxHealth) << bp->gameObject().name() << " at " << fps;
    v->Delete();
    r->Delete();
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RideEnds, ::testing::Values("kick_scooter", "skateboard", "longboard"));

// Every doll carries its riding joints by name, switched off, apart from its ankles and wrists.
TEST_F(Riding, EveryDollHasItsRidingJointsNamedAndOff) {
  for (const char* id : {"dolls/ragdoll", "dolls/brute", "dolls/zombie"}) {
    Ragdoll2D* r = Spawn(id, {0, 5, 0});
    ASSERT_NE(r, nullptr) << id;
    for (engine::HingeJoint2D* j : {FootJoint(r->leftFoot), FootJoint(r->rightFoot)}) {
      ASSERT_NE(j, nullptr) << id;
      EXPECT_FALSE(j->enabled()) << id;
    }
    for (engine::HingeJoint2D* j : {HandJoint(r->leftPalm), HandJoint(r->rightPalm)}) {
      ASSERT_NE(j, nullptr) << id;
      EXPECT_FALSE(j->enabled()) << id;
    }
    EXPECT_NE(FootJoint(r->leftFoot), r->leftAncleJoint.Get());
    EXPECT_NE(HandJoint(r->rightPalm), r->rightWristJoint.Get());
    engine::Destroy(&r->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace vehicletest
