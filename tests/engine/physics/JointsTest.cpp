// Hinges and wheels: limits, motors, breaking, mirroring, and joints that lose a body.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::HingeJoint2D;
using engine::JointAngleLimits2D;
using engine::JointMotor2D;
using engine::Vec2;

// A bar pinned to the world at its left end.
HingeJoint2D* PinnedBar(PhysicsTest& t, engine::GameObject* bar) {
  // No connected body is set, so the hinge ties the bar to the world itself.
  auto* hinge = bar->AddComponent<HingeJoint2D>();
  // The anchor is in the bar's own space. Bars made by Bar are 2 wide, so x = -1 is the left end;
  // a bar placed at {1, 0} is pinned at the world origin.
  hinge->SetAnchor({-1, 0});
  return hinge;
}

class JointsTest : public PhysicsTest {
 protected:
  engine::GameObject* Bar(const std::string& name, Vec2 at) { return Box(name, at, {2, 0.2f}); }
  static float WorldDistance(const b2Joint* j) { return (j->GetAnchorA() - j->GetAnchorB()).Length(); }
};

TEST_F(JointsTest, HingeLimitsHoldTheSwing) {
  engine::GameObject* bar = Bar("Bar", {1, 0});
  auto* hinge = PinnedBar(*this, bar);
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 30});
  // 150 steps of 0.02 s are three seconds, time for the swing to end against the limit instead of
  // being caught on the way.
  Steps(150);
  auto* rb = bar->GetComponent<engine::Rigidbody2D>();
  // The bar swings down (clockwise) and the joint measures world minus bar.
  EXPECT_NEAR(rb->rotation(), -30.0f, 2.0f);
  // The sign is the reverse of the bar's rotation: a bar at -30 degrees reads as a joint angle of
  // 30, so it is the upper limit that stops a clockwise swing.
  EXPECT_NEAR(hinge->jointAngle(), 30.0f, 2.0f);
  EXPECT_LT(WorldDistance(hinge->joint()), 0.01f);
}

TEST_F(JointsTest, HingeMotorTurnsAtItsSpeed) {
  // With gravity off the motor alone turns the crank, so the speeds can be compared within half a
  // degree per second.
  physics.SetGravity({0, 0});
  engine::GameObject* wheel = Bar("Crank", {0, 0});
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->SetUseMotor(true);
  hinge->SetMotor({90, 1000});
  Steps(25);
  EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 0.5f);
  // The joint's speed is the world's relative to the crank, so 90 on the joint is -90 on the body.
  EXPECT_NEAR(wheel->GetComponent<engine::Rigidbody2D>()->angularVelocity(), -90.0f, 0.5f);
  hinge->SetMotor({-180, 1000});
  // Five steps are 0.1 s, in which the motor has to take the joint from 90 to -180 degrees per
  // second.
  Steps(5);
  EXPECT_NEAR(hinge->jointSpeed(), -180.0f, 0.5f);
  hinge->SetUseMotor(false);
  EXPECT_FALSE(hinge->useMotor());
}

// Both boxes hang the same weight from a hinge at their top edge. The limits of 50 and 500 lie on
// either side of that load, so one joint gives way in the first step while the other holds
// throughout.
TEST_F(JointsTest, OverstrainedJointBreaksOnceAndIsRemoved) {
  engine::GameObject* weak = Box("Weak", {0, 0});
  weak->GetComponent<engine::Rigidbody2D>()->SetMass(10);
  auto* weakJoint = weak->AddComponent<HingeJoint2D>();
  weakJoint->SetAnchor({0, 0.5f});
  weakJoint->SetBreakForce(50);  // the mass weighs about 98 N
  auto* probe = weak->AddComponent<PhysicsProbe>();
  Vec2 forceAtBreak;
  // The force is copied out inside the call, because the joint is removed when the frame ends and
  // weakJoint must not be used after that.
  probe->onBreak = [&](engine::Joint2D& j) { forceAtBreak = j.reactionForce(); };

  engine::GameObject* strong = Box("Strong", {3, 0});
  strong->GetComponent<engine::Rigidbody2D>()->SetMass(10);
  auto* strongJoint = strong->AddComponent<HingeJoint2D>();
  strongJoint->SetAnchor({0, 0.5f});
  strongJoint->SetBreakForce(500);

  Steps(1);
  EXPECT_EQ(probe->breaks, 1);
  EXPECT_GT(forceAtBreak.Length(), 50.0f) << "the joint still answers during the call";
  EXPECT_EQ(weak->GetComponent<HingeJoint2D>(), nullptr) << "its component goes at the end of the frame";
  // Thirty more steps show that the break is reported a single time and that the box then falls
  // freely: 0.6 s of fall is well over one unit, against the 0.5 asked for below.
  Steps(30);
  EXPECT_EQ(probe->breaks, 1);
  EXPECT_LT(Pos(weak).y, -0.5f);
  EXPECT_NEAR(Pos(strong).y, 0.0f, 0.01f);
  EXPECT_FALSE(strongJoint->broken());
}

TEST_F(JointsTest, BreakingOnDemandTakesTheSamePath) {
  engine::GameObject* box = Box("Box", {0, 0});
  auto* joint = box->AddComponent<HingeJoint2D>();
  auto* probe = box->AddComponent<PhysicsProbe>();
  // The handle can be asked after the frame whether the component still exists; the raw pointer
  // cannot.
  engine::Handle<HingeJoint2D> handle(joint);
  Steps(1);
  physics.BreakJoint(*joint);
  // The second call comes while the component is still there but already broken, and it must not
  // report the break again.
  physics.BreakJoint(*joint);
  EXPECT_EQ(probe->breaks, 1);
  EXPECT_TRUE(joint->broken());
  // The Box2D joint goes at once, while the component lives on until the frame ends. Between the
  // two, joint() is null and broken() is true.
  EXPECT_EQ(joint->joint(), nullptr);
  Steps(1);
  EXPECT_FALSE(handle);
}

TEST_F(JointsTest, DisablingAJointFreesTheBodyAndEnablingTiesItAgain) {
  engine::GameObject* box = Box("Box", {0, 0});
  auto* joint = box->AddComponent<HingeJoint2D>();
  // The pin sits at the middle of the top edge, straight above the centre, so the box hangs still
  // at y = 0.
  joint->SetAnchor({0, 0.5f});
  Steps(5);
  EXPECT_NEAR(Pos(box).y, 0.0f, 0.01f);
  joint->SetEnabled(false);
  // Ten steps are 0.2 s, a fall of about 0.2 units, twice what the check needs.
  Steps(10);
  EXPECT_LT(Pos(box).y, -0.1f);
  joint->SetEnabled(true);  // the connected anchor follows to where the box is now
  float y = Pos(box).y;
  // The speed gathered in the fall is cleared, so the last check shows only whether the renewed
  // joint holds the box at its new height.
  box->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
  Steps(10);
  EXPECT_NEAR(Pos(box).y, y, 0.05f);
}

TEST_F(JointsTest, WheelMotorsDriveAVehicle) {
  Ground();
  engine::GameObject* deck = Box("Deck", {0, 1}, {2, 0.2f});
  // Wheels of radius 0.3 at y = 0.5 start 0.2 above the ground.
  engine::GameObject* rear = Ball("Rear", {-0.8f, 0.5f}, 0.3f);
  engine::GameObject* front = Ball("Front", {0.8f, 0.5f}, 0.3f);
  std::vector<engine::WheelJoint2D*> wheels;
  for (engine::GameObject* w : {rear, front}) {
    auto* j = deck->AddComponent<engine::WheelJoint2D>();
    j->SetConnectedBody(w->GetComponent<engine::Rigidbody2D>());
    // The anchor is in the deck's space. The deck is neither turned nor scaled, so the difference
    // of positions serves: for the rear wheel (-0.8, 0.5) - (0, 1) = (-0.8, -0.5).
    j->SetAnchor(Vec2(w->transform().position()) - Pos(deck));
    wheels.push_back(j);
  }
  // The vehicle drops and settles on its wheels before the motors start, so that they have ground
  // to push against.
  Steps(20);
  for (auto* j : wheels) {
    j->SetUseMotor(true);
    j->SetMotor({-720, 50});
  }
  // At 720 degrees per second a wheel of radius 0.3 rolls about 3.8 units a second. Two seconds
  // leave ample room above the 1 unit asked for, even with a slow start.
  Steps(100);
  EXPECT_GT(Pos(deck).x, 1.0f) << "a negative motor speed rolls to the right";
  EXPECT_NEAR(wheels[0]->jointSpeed(), -720.0f, 30.0f);
  // Here the wheel is the connected body and the deck owns the joint, so the wheel's own spin has
  // the sign of the motor speed, unlike a hinge tied to the world.
  EXPECT_LT(rear->GetComponent<engine::Rigidbody2D>()->angularVelocity(), -600.0f);
}

TEST_F(JointsTest, MirroringKeepsAHingedPairAttachedWithMirroredAnchorsAndShapes) {
  physics.SetGravity({0, 0});
  engine::GameObject* torso = Box("Torso", {0, 0}, {0.4f, 1});
  // A static torso cannot be pulled along, so the arm has to do all the moving when the shoulder
  // changes sides.
  torso->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  engine::GameObject* arm = Object("Arm", {0.2f, 0.4f});
  Body(arm);
  auto* armShape = arm->AddComponent<engine::BoxCollider2D>();
  armShape->SetSize({0.6f, 0.1f});
  // The arm's origin is the shoulder. A box 0.6 long with its centre 0.3 out covers x from 0.2 to
  // 0.8 in the world.
  armShape->SetOffset({0.3f, 0});
  auto* shoulder = arm->AddComponent<HingeJoint2D>();
  shoulder->SetConnectedBody(torso->GetComponent<engine::Rigidbody2D>());
  shoulder->SetUseLimits(true);
  shoulder->SetLimits({-10, 40});
  // The connected anchor was not set by hand: it follows from where the arm stands in the torso's
  // space, 0.2 to the right.
  EXPECT_NEAR(shoulder->connectedAnchor().x, 0.2f, 1e-5f);
  Steps(1);

  // The scale flips each part about its own origin, so the arm still stands at x = 0.2 here. It
  // reaches -0.2 when the joint draws it to the mirrored anchor during the steps below.
  for (engine::GameObject* part : {torso, arm}) part->transform().SetLocalScale({-1, 1, 1});
  shoulder->MirrorLimits();
  // Mirroring negates both limits and swaps them to keep the lower one first: {-10, 40} becomes
  // {-40, 10}.
  EXPECT_EQ(shoulder->limits(), (JointAngleLimits2D{-40, 10}));
  Steps(60);

  // The arm was pulled to the mirrored shoulder and now reaches to the left.
  EXPECT_NEAR(Pos(arm).x, -0.2f, 0.02f);
  EXPECT_NEAR(Pos(arm).y, 0.4f, 0.02f);
  ASSERT_NE(shoulder->joint(), nullptr);
  EXPECT_LT(WorldDistance(shoulder->joint()), 0.01f);
  auto* revolute = static_cast<b2RevoluteJoint*>(shoulder->joint());
  // Box2D keeps limits in radians. Reading them from its own joint proves that the mirrored values
  // reached the simulation and not just the component.
  EXPECT_NEAR(revolute->GetLowerLimit() * engine::kRad2Deg, -40.0f, 1e-3f);
  EXPECT_NEAR(revolute->GetUpperLimit() * engine::kRad2Deg, 10.0f, 1e-3f);
  // The arm now covers x from -0.8 to -0.2, so -0.6 lies in it, while 0.6, which it covered
  // before, is empty.
  EXPECT_EQ(physics.OverlapPoint({-0.6f, 0.4f}), armShape);
  EXPECT_EQ(physics.OverlapPoint({0.6f, 0.4f}), nullptr);
}

TEST_F(JointsTest, MirroringByAYRotationActsLikeANegativeScale) {
  physics.SetGravity({0, 0});
  engine::GameObject* arm = Object("Arm", {0, 0});
  Body(arm);
  auto* shape = arm->AddComponent<engine::BoxCollider2D>();
  shape->SetSize({0.6f, 0.1f});
  shape->SetOffset({0.3f, 0});
  Steps(1);
  arm->transform().SetEulerAngles({0, 180, 0});
  // No step comes between the turn and this query, so the shape has to follow the transform at
  // once. The offset of 0.3 becomes -0.3 and the box covers x from -0.6 to 0.
  EXPECT_EQ(physics.OverlapPoint({-0.4f, 0}), shape);
  Steps(10);
  // Ten steps of the body writing its pose back must not wipe out the half turn about y, which a
  // flat simulation has no place for.
  EXPECT_NEAR(arm->transform().eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_TRUE(arm->transform().IsMirrored2D());
}

TEST_F(JointsTest, AJointWhoseConnectedBodyIsDestroyedIsGoneAndSaysSo) {
  engine::LogCapture log;
  engine::GameObject* anchor = Box("Anchor", {0, 1});
  anchor->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  engine::GameObject* bob = Box("Bob", {0, 0});
  auto* joint = bob->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(anchor->GetComponent<engine::Rigidbody2D>());
  // The joint has to exist in Box2D before its other body is taken away, or the checks after the
  // loss would prove nothing.
  Steps(2);
  ASSERT_NE(joint->joint(), nullptr);
  scene.Destroy(anchor);
  Steps(10);
  EXPECT_EQ(joint->joint(), nullptr);
  EXPECT_EQ(joint->connectedBody(), nullptr);
  EXPECT_TRUE(log.Contains("HingeJoint2D on 'Bob' is connected to a destroyed body"));
  // Once the anchor is gone nothing holds the box, and it falls.
  EXPECT_LT(Pos(bob).y, -0.1f);
}

TEST_F(JointsTest, AJointNeedsABodyOnItsObject) {
  engine::LogCapture log;
  // Object gives a bare object; Box would have added the body that this test needs to be absent.
  engine::GameObject* loose = Object("Loose", {0, 0});
  loose->AddComponent<HingeJoint2D>();
  Steps(1);
  EXPECT_TRUE(log.Contains("HingeJoint2D on 'Loose' needs a Rigidbody2D on its object"));
}

}  // namespace
}  // namespace enginetest
