// Driving the real vehicles on a real floor with the joystick's calls, their hit sounds, and
// the wheels' spin damage.
#include <cmath>

#include "game/input/DraggableRigidBody.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicletest {
namespace {

using game::Vehicle;

class Driving : public VehicleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Driving, TheStickDrivesBothWaysAndItsReleaseStopsTheMotorsAndTheSound) {
  AddFloor(80);
  Vehicle* v = Place(GetParam());
  ASSERT_NE(v, nullptr);
  if (std::string(GetParam()) != "longboard") {
    EXPECT_EQ(v->maxSpeed, 2000);
  }
  engine::WheelJoint2D& rear = *v->rearWheel;
  engine::WheelJoint2D& front = *v->frontWheel;
  float x0 = v->transform().position().x;
  // The front joint runs on the rear's settings, whatever its own torque was.
  float rearTorque = rear.motor().maxMotorTorque;
  front.SetMotor({0, rearTorque * 3});

  v->Move({0.5f, 0.9f});
  EXPECT_TRUE(rear.useMotor());
  EXPECT_TRUE(front.useMotor());
  EXPECT_EQ(rear.motor().motorSpeed, -0.5f * v->maxSpeed);
  EXPECT_EQ(front.motor().motorSpeed, -0.5f * v->maxSpeed);
  EXPECT_EQ(rear.motor().maxMotorTorque, rearTorque);
  EXPECT_EQ(front.motor().maxMotorTorque, rearTorque);
  EXPECT_TRUE(v->moveAudioSource->isPlaying());
  v->Move({0.7f, 0});
  EXPECT_EQ(PlayedCount("wheels rolling"), 1);  // started once, not restarted

  v->Move({1, 0});
  EXPECT_EQ(rear.motor().motorSpeed, -v->maxSpeed);
  Seconds(2);
  float x1 = v->transform().position().x;
  EXPECT_GT(x1, x0 + 1) << "right on the stick drives right";
  EXPECT_LT(std::fabs(engine::DeltaAngle(0, v->transform().eulerAngles().z)), 20.0f) << "still on its wheels";

  v->Move({-1, 0});
  EXPECT_EQ(rear.motor().motorSpeed, v->maxSpeed);
  Seconds(3);
  EXPECT_LT(v->transform().position().x, x1 - 1) << "left on the stick drives left";

  v->Move({0, 1});
  EXPECT_FALSE(rear.useMotor());
  EXPECT_FALSE(front.useMotor());
  EXPECT_FALSE(v->moveAudioSource->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, Driving, ::testing::Values("kick_scooter", "skateboard", "longboard"));

class VehicleContacts : public VehicleTest {
 protected:
  // A collision record as the physics delivers it, with one contact.
  static engine::Collision2D Hit(engine::GameObject& other, engine::Vec2 point, float impulse) {
    engine::Collision2D c;
    c.gameObject = &other;
    engine::ContactPoint2D p;
    p.point = point;
    p.normal = {0, 1};
    p.normalImpulse = impulse;
    c.contacts.push_back(p);
    return c;
  }
};

TEST_F(VehicleContacts, AHitSoundsAboveATenthOfImpulseAndHurtsNothing) {
  Vehicle* v = Place("kick_scooter");
  engine::GameObject& block = *scene.CreateObject("Block");
  for (float impulse : {0.05f, 0.1f}) v->OnCollisionEnter2D(Hit(block, {1, 1}, impulse));
  v->OnCollisionEnter2D(Hit(block, {0, 0}, 5));  // no contact pushed
  EXPECT_EQ(PlayedCount("scooter clank"), 0);
  v->OnCollisionEnter2D(Hit(block, {1, 1}, 10));
  EXPECT_EQ(PlayedCount("scooter clank"), 1);
  EXPECT_NEAR(LastGain("scooter clank"), 0.7f, 1e-4f);
}

// The camera's follow may pause while the scooter is held by the drag; the boards never ask.
TEST_F(VehicleContacts, TheScooterIsPickedWhileItsDragHoldsIt) {
  auto* scooter = Place<game::KickScooter>("kick_scooter");
  ASSERT_TRUE(scooter->drb);
  scooter->drb->OnPickedUp.Raise();
  EXPECT_TRUE(scooter->PauseFollow());
  scooter->drb->OnDropped.Raise();
  EXPECT_FALSE(scooter->PauseFollow());
  Vehicle* board = Place("skateboard", 3);
  board->GetComponent<game::DraggableRigidBody>()->OnPickedUp.Raise();
  EXPECT_FALSE(board->PauseFollow());
}

// Driven into a standing doll, the spinning wheels grind whatever of it they run into (the
// longboard's long tail meets a doll before its wheels do).
TEST_F(VehicleContacts, SpinningWheelsGrindADollTheyRunInto) {
  AddFloor(80);
  float x = 0;
  for (const char* name : {"kick_scooter", "skateboard"}) {
    Vehicle* v = Place(name, x);
    game::Ragdoll2D* r = Spawn("dolls/ragdoll", {x + 1.6f, 0.005f, 0});
    Seconds(0.5f);
    v->Move({1, 0});
    Seconds(2);
    float lost = 0;
    for (auto& bp : r->bodyParts) lost += bp->maxHealth - bp->health;
    EXPECT_GT(lost, 10) << name;
    x += 20;
  }
}

// At a 0.02 s step a wheel grinds what it runs into by half its spin per second of step.
TEST_F(VehicleContacts, ASpinningWheelGrindsWhatItTouchesByItsSpin) {
  Vehicle* v = Place("kick_scooter");
  game::Wheel* wheel = v->rearWheel->connectedBody()->GetComponent<game::Wheel>();
  ASSERT_NE(wheel, nullptr);
  game::Ragdoll2D* r = Spawn("dolls/ragdoll", {5, 0.005f, 0});
  game::Torso& torso = *r->torso;
  struct Case {
    float spin;
    float demage;
    bool loud;
  };
  for (Case c : {Case{300, 3, false}, Case{150, 0, false}, Case{-12000, 120, true}}) {
    physics->SetGravity({0, 0});
    wheel->rb->SetAngularVelocity(c.spin);
    loop.RunFrames(1, 0.02f);
    wheel->rb->SetAngularVelocity(c.spin);
    torso.health = 1000;
    float before = torso.health;
    int grinds = PlayedCount("wheel grind");
    wheel->OnCollisionEnter2D(Hit(torso.gameObject(), {5, 1}, 1));
    EXPECT_NEAR(before - torso.health, c.demage, 0.05f) << c.spin;
    EXPECT_EQ(PlayedCount("wheel grind") - grinds, c.loud ? 1 : 0) << c.spin;
  }
  wheel->OnCollisionEnter2D(Hit(*scene.CreateObject("Block"), {5, 1}, 1));  // nothing to damage
}

}  // namespace
}  // namespace vehicletest
