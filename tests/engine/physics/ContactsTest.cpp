// Contacts and triggers: what is delivered after each step, to whom, and with what record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Vec2;

// Follows one contact through its whole life, seen from both sides: the falling box and the ground
// under it.
TEST_F(PhysicsTest, ContactEntersOnceStaysEveryStepAndExitsOnce) {
  // Has to be on before the steps, as the list of last events is checked further down.
  physics.SetRecordingEvents(true);
  engine::GameObject* ground = Ground();
  auto* groundProbe = ground->AddComponent<PhysicsProbe>();
  engine::GameObject* box = Box("Box", {0, 1.0f});
  auto* probe = box->AddComponent<PhysicsProbe>();
  auto* rb = box->GetComponent<engine::Rigidbody2D>();

  // The bound of 100 steps keeps a box that never lands from hanging the test; the assertion below
  // then reports it.
  int steps = 0;
  while (probe->enters == 0 && steps++ < 100) Steps(1);
  ASSERT_EQ(probe->enters, 1);
  EXPECT_EQ(groundProbe->enters, 1);
  // The step that delivers the enter does not deliver a stay as well.
  EXPECT_EQ(probe->stays, 0);

  // The record as the box sees it: the other side is the ground, pushing up.
  const engine::Collision2D& c = probe->entered[0];
  EXPECT_EQ(c.gameObject.Get(), ground);
  EXPECT_EQ(c.otherCollider.Get(), box->GetComponent<engine::Collider2D>());
  // The ground has no body, so the other side's rigidbody is null. The fields starting with
  // "other" hold the receiver's own side.
  EXPECT_EQ(c.rigidbody.Get(), nullptr);
  EXPECT_EQ(c.otherRigidbody.Get(), rb);
  // The ground's velocity minus the box's: 0 minus a downward speed is positive.
  EXPECT_GE(c.relativeVelocity.y, 0.0f);
  // A flat side lying on the ground touches at two points.
  ASSERT_EQ(c.contactCount(), 2);
  for (const auto& p : c.contacts) {
    EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
    EXPECT_GT(p.normalImpulse, 0.0f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
  }
  // The ground is told the mirror image.
  EXPECT_NEAR(groundProbe->entered[0].contacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_LE(groundProbe->entered[0].relativeVelocity.y, 0.0f);
  EXPECT_FALSE(physics.lastEvents().empty());

  Steps(5);
  EXPECT_EQ(probe->stays, 5);
  EXPECT_EQ(probe->enters, 1);
  EXPECT_TRUE(box->GetComponent<engine::Collider2D>()->IsTouching(*ground->GetComponent<engine::Collider2D>()));

  // Fast enough to leave the ground and still be in the air after five steps, so no second enter
  // can occur.
  rb->SetVelocity({0, 10});
  Steps(5);
  EXPECT_EQ(probe->exits, 1);
  EXPECT_EQ(groundProbe->exits, 1);
  EXPECT_EQ(probe->enters, 1);
}

TEST_F(PhysicsTest, StayCallsReachOnlyObjectsThatAskForThem) {
  // A resting heap would otherwise build a record per touching pair every step for nobody.
  Ground();
  engine::GameObject* box = Box("Box", {0, 0.6f});
  auto* probe = box->AddComponent<PhysicsProbe>();
  // Set before the first step, so the contact begins with nobody asking for stays. Enters and
  // exits are not affected by it.
  probe->wantsStays = false;
  Steps(20);
  ASSERT_EQ(probe->enters, 1);
  EXPECT_EQ(probe->stays, 0);
  EXPECT_EQ(probe->exits, 0) << "still resting";
  // The wish is looked up while the contact lasts, not fixed when it begins: stays start without a
  // new enter.
  probe->wantsStays = true;
  Steps(5);
  EXPECT_EQ(probe->stays, 5);
  EXPECT_EQ(probe->enters, 1);
}

TEST_F(PhysicsTest, RelativeVelocityIsTheOtherMinusTheReceiverWhenContactBegins) {
  Ground();
  engine::GameObject* box = Box("Box", {0, 0.6f});
  auto* probe = box->AddComponent<PhysicsProbe>();
  // The box's underside is at 0.6 - 0.5 = 0.1, so it lands within the two steps. The record must
  // hold the speed from before the impact, about 0 - (-5) = 5, and not the speed after the ground
  // has stopped the box.
  box->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -5});
  Steps(2);
  ASSERT_EQ(probe->enters, 1);
  EXPECT_GT(probe->entered[0].relativeVelocity.y, 4.0f);
}

TEST_F(PhysicsTest, CollisionsReachTheBodysObjectForAChildCollider) {
  Ground();
  engine::GameObject* root = Object("Car", {0, 1});
  // The body sits on the root and the only collider on the child. One contact is told to both
  // objects, once each.
  Body(root);
  auto* rootProbe = root->AddComponent<PhysicsProbe>();
  engine::GameObject* bumper = Object("Bumper", {0, 1}, &root->transform());
  bumper->AddComponent<engine::BoxCollider2D>();
  auto* bumperProbe = bumper->AddComponent<PhysicsProbe>();
  EXPECT_EQ(bumper->GetComponent<engine::Collider2D>()->attachedRigidbody(), root->GetComponent<engine::Rigidbody2D>());
  Steps(100);
  EXPECT_EQ(rootProbe->enters, 1);
  EXPECT_EQ(bumperProbe->enters, 1);
}

TEST_F(PhysicsTest, TriggersEnterAndExitOnceEachAndStayBetween) {
  // Without gravity the ball crosses the zone in a straight line.
  physics.SetGravity({0, 0});
  engine::GameObject* zone = Box("Zone", {0, 0}, {1, 1}, false);
  zone->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<PhysicsProbe>();
  engine::GameObject* ball = Ball("Ball", {-2, 0}, 0.2f);
  auto* ballProbe = ball->AddComponent<PhysicsProbe>();
  ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({5, 0});
  Steps(60);
  EXPECT_EQ(zoneProbe->triggerEnters, 1);
  EXPECT_EQ(zoneProbe->triggerExits, 1);
  // How many steps the ball spends inside depends on its speed and the step length, so only the
  // presence of stays is checked.
  EXPECT_GT(zoneProbe->triggerStays, 0);
  EXPECT_EQ(ballProbe->triggerEnters, 1);
  EXPECT_EQ(ballProbe->triggerExits, 1);
  // An overlap with a trigger is not reported as a collision too.
  EXPECT_EQ(zoneProbe->enters, 0);
  // A trigger never stops anything.
  EXPECT_GT(Pos(ball).x, 2.0f);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOtherUntilRestored) {
  engine::GameObject* ground = Ground();
  engine::GameObject* box = Box("Box", {0, 2});
  auto* a = box->GetComponent<engine::Collider2D>();
  auto* g = ground->GetComponent<engine::Collider2D>();
  // The order of the two colliders does not matter, as the two checks below show.
  physics.IgnoreCollision(*a, *g);
  EXPECT_TRUE(physics.IsIgnored(*a, *g));
  EXPECT_TRUE(physics.IsIgnored(*g, *a));
  Steps(50);
  // The box started at 2 and would rest at 0.5 if the ground still held it.
  EXPECT_LT(Pos(box).y, -1.0f);

  // This box starts at its resting height, so it already touches the ground when the pair is
  // ignored.
  engine::GameObject* other = Box("Other", {5, 0.5f});
  Steps(5);
  physics.IgnoreCollision(*other->GetComponent<engine::Collider2D>(), *g);
  Steps(30);
  EXPECT_LT(Pos(other).y, 0.0f) << "an existing contact ends once the pair is ignored";

  // Passing false takes the pair off the list again.
  physics.IgnoreCollision(*a, *g, false);
  EXPECT_FALSE(physics.IsIgnored(*a, *g));
}

TEST_F(PhysicsTest, IgnoredPairsAreForgottenWhenAColliderGoes) {
  engine::GameObject* x = Box("X", {0, 0});
  engine::GameObject* y = Box("Y", {3, 0});
  auto* cy = y->GetComponent<engine::Collider2D>();
  physics.IgnoreCollision(*x->GetComponent<engine::Collider2D>(), *cy);
  scene.Destroy(x);
  // Destroy only takes effect later; the step gives the scene the chance to remove the collider.
  Steps(1);
  // A new collider may be given the memory the old one had. A pair left behind would then make Z
  // pass through Y.
  engine::GameObject* z = Box("Z", {6, 0});
  EXPECT_FALSE(physics.IsIgnored(*cy, *z->GetComponent<engine::Collider2D>()));
  EXPECT_TRUE(cy->IsAlive());
}

TEST_F(PhysicsTest, SettingsNameTheGravityAndTheLayersThatNeverMeet) {
  // The settings refer to layers by name, so the names have to exist before they are loaded.
  engine::Layers::SetName(8, "Debris");
  engine::Layers::SetName(9, "Ragdoll");
  engine::LogCapture log;
  // An unknown layer name is logged and its pair skipped, while the rest is applied and loading
  // still succeeds. Gravity of the wrong type, further down, makes loading fail.
  EXPECT_TRUE(physics.LoadSettings(nlohmann::json::parse(
      R"({"gravity": [0, -5], "ignoreLayerCollisions": [["Debris", "Ragdoll"], ["Debris", "Nowhere"]]})")));
  EXPECT_EQ(physics.gravity(), Vec2(0, -5));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
  EXPECT_TRUE(log.Contains("unknown layer in [Debris, Nowhere]"));
  EXPECT_FALSE(physics.LoadSettings(nlohmann::json::parse(R"({"gravity": "down"})")));
  // Layer names are shared by the whole program and would otherwise leak into later tests. Only
  // EXPECT checks come before this line, so a failed one does not skip it.
  engine::Layers::ResetToDefaults();
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
  engine::GameObject* ground = Ground();
  ground->SetLayer(8);
  engine::GameObject* box = Box("Ghost", {0, 1});
  box->SetLayer(9);
  physics.IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  // Left on its own layer as a comparison: it shows that the ground still carries others while the
  // ghost falls through.
  engine::GameObject* solid = Box("Solid", {3, 1});
  Steps(60);
  EXPECT_LT(Pos(box).y, -1.0f);
  EXPECT_NEAR(Pos(solid).y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DestroyingFromInsideACollisionCallIsSafeAndTakesEffectAfterTheStep) {
  Ground();
  engine::GameObject* box = Box("Box", {0, 0.6f});
  engine::GameObject* bystander = Box("Bystander", {3, 0.6f});
  auto* probe = box->AddComponent<PhysicsProbe>();
  int calls = 0;
  bool answeredDuringStep = false;
  // Destroys both sides of the contact and switches off a third object's collider while the step's
  // events are still being delivered.
  probe->onEnter = [&](const engine::Collision2D& c) {
    ++calls;
    scene.Destroy(box);
    scene.Destroy(c.gameObject.Get());  // the ground too
    bystander->GetComponent<engine::Collider2D>()->SetEnabled(false);
    // Destruction is deferred, so the box must still be alive here and its components must still
    // answer.
    answeredDuringStep = box->GetComponent<engine::Rigidbody2D>() != nullptr && box->IsAlive();
  };
  Steps(10);
  // Ten steps bring a single call, because the box is gone after the one that delivered it.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(answeredDuringStep);
  EXPECT_EQ(scene.Find("Box"), nullptr);
  EXPECT_EQ(scene.Find("Ground"), nullptr);
  Steps(20);
  // The bystander falls, since its collider was switched off and the ground was destroyed.
  EXPECT_LT(Pos(bystander).y, 0.0f);
}

TEST_F(PhysicsTest, SurfaceEffectorCarriesABoxAlongTheBelt) {
  engine::GameObject* belt = Ground();
  // The ground itself stays still; the effector only gives its surface a speed for whatever rests
  // on it.
  belt->AddComponent<engine::SurfaceEffector2D>()->speed = 2;
  engine::GameObject* box = Box("Parcel", {0, 0.55f});
  Steps(100);
  EXPECT_GT(Pos(box).x, 2.0f);
  // The box takes on the speed of the belt and does not go on accelerating past it.
  EXPECT_NEAR(box->GetComponent<engine::Rigidbody2D>()->velocity().x, 2.0f, 0.2f);

  // Without the effector the ground is at rest for the box again and brings it to a stop.
  belt->GetComponent<engine::SurfaceEffector2D>()->SetEnabled(false);
  Steps(50);
  EXPECT_NEAR(box->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f, 0.05f);
}

}  // namespace
}  // namespace enginetest
