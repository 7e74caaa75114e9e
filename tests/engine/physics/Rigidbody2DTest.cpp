// Bodies: falling and resting, forces and moves, transforms pushed into the simulation, and
// bodies leaving it with their objects.
#include <gtest/gtest.h>

#include <cmath>

#include <box2d/box2d.h>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::ForceMode2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

TEST_F(PhysicsTest, BoxFallsAndComesToRestOnGround) {
  Ground();
  engine::GameObject* box = Box("Box", {0, 3});
  auto* rb = box->GetComponent<engine::Rigidbody2D>();
  // Ten steps are 0.2 s, a fall of some 0.2 units: the box is moving and still far above the
  // ground.
  Steps(10);
  EXPECT_LT(Pos(box).y, 3.0f);
  EXPECT_LT(rb->velocity().y, 0.0f);
  // Falling 2.5 units takes about 0.7 s. The rest of these three seconds is for the box to settle
  // and go to sleep.
  Steps(150);
  // Half the box's height above the ground's top face at y = 0.
  EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);
  EXPECT_NEAR(Pos(box).x, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().Length(), 0.0f, 1e-2f);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsTest, GravityAndGravityScaleDecideTheFall) {
  physics.SetGravity({0, -10});
  // Neither body has a collider; falling needs a body alone.
  auto* heavy = Body(Object("Normal", {0, 0}));
  auto* floaty = Body(Object("Floaty", {5, 0}));
  floaty->SetGravityScale(0);
  Steps(50);  // one second
  EXPECT_NEAR(heavy->velocity().y, -10.0f, 0.05f);
  EXPECT_NEAR(floaty->velocity().y, 0.0f, 1e-6f);
}

struct PushCase {
  const char* name;
  ForceMode2D mode;
  float mass;
  float expectedSpeed;  // after one step of 0.02 s with a push of 10
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// A force is spread over the step and an impulse is not. With a push of 10 on a mass of 2, the
// force gives 10 / 2 * 0.02 = 0.1 and the impulse 10 / 2 = 5. On a mass of 0.5 the impulse gives
// 20.
TEST_P(PushTest, ForceActsOverTheStepAndImpulseAtOnce) {
  const PushCase& c = GetParam();
  physics.SetGravity({0, 0});
  engine::GameObject* o = Box("Pushed", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  rb->SetMass(c.mass);
  EXPECT_FLOAT_EQ(rb->mass(), c.mass);
  rb->AddForce({10, 0}, c.mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
}

// The last argument names each test after its case. GoogleTest takes just letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Physics, PushTest,
                         ::testing::Values(PushCase{"Force", ForceMode2D::Force, 2, 10.0f / 2 * 0.02f},
                                           PushCase{"Impulse", ForceMode2D::Impulse, 2, 10.0f / 2},
                                           PushCase{"ImpulseLight", ForceMode2D::Impulse, 0.5f, 20.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecondAndTurnsTheTransform) {
  physics.SetGravity({0, 0});
  engine::GameObject* o = Box("Spinner", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  // Without drag the spin must still be 90 after 50 steps, and one second at that speed is a
  // quarter turn.
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(90);
  Steps(50);
  EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 0.5f);
  // The simulation's angle must also arrive in the object's transform, in degrees about z.
  EXPECT_NEAR(o->transform().eulerAngles().z, 90.0f, 0.5f);
}

TEST_F(PhysicsTest, WritingTheTransformTeleportsTheBody) {
  physics.SetGravity({0, 0});
  engine::GameObject* o = Box("Moved", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Steps(1);
  o->transform().SetPosition({5, 5, 0});
  o->transform().SetEulerAngles({0, 0, 30});
  // Read before any step: the body has to answer with the written pose at once.
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
  // One step at 1 unit per second adds 0.02 to the new x of 5.
  Steps(1);
  // The velocity survives the teleport.
  EXPECT_NEAR(Pos(o).x, 5.02f, 1e-4f);
  EXPECT_NEAR(Pos(o).y, 5.0f, 1e-4f);
}

// A moving body writes its pose back without turning its object round, however the object or
// its parent is mirrored by scale.
TEST_F(PhysicsTest, AMovingMirroredBodyKeepsItsHeading) {
  physics.SetGravity({0, 0});
  struct Case {
    engine::Vec3 scale;
    bool mirroredParent;
  };
  // The four sign combinations of the scale, each without and with a mirrored parent.
  const Case cases[] = {{{1, 1, 1}, false},  {{1, -1, 1}, false}, {{-1, 1, 1}, false}, {{-1, -1, 1}, false},
                        {{1, 1, 1}, true},   {{1, -1, 1}, true},  {{-1, 1, 1}, true},  {{-1, -1, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << "," << c.scale.y << (c.mirroredParent ? " under a mirrored parent" : ""));
    engine::GameObject* parent = Object("Parent", {0, 0});
    if (c.mirroredParent) parent->transform().SetLocalScale({-1, 1, 1});
    engine::GameObject* o = Object("Gun", {0, 0}, &parent->transform());
    auto* rb = Body(o);
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.2f});
    // A step with the plain pose first, so the turn and the mirroring below reach a body that is
    // already being simulated.
    Steps(1);
    // Turned and mirrored while it lives, as aiming does.
    o->transform().SetEulerAngles({0, 0, 30});
    o->transform().SetLocalScale(c.scale);
    // The heading is kept as a direction in the world and not as an angle, because under mirroring
    // the same angle can stand for another direction.
    engine::Vec3 heading = o->transform().TransformDirection({1, 0, 0});
    rb->SetVelocity({1, 0});
    // Three steps at 1 unit per second make 0.06 units, just over the 0.05 asked for, which proves
    // that the body moved and wrote its pose back.
    Steps(3);
    engine::Vec3 now = o->transform().TransformDirection({1, 0, 0});
    EXPECT_GT(Pos(o).x, 0.05f);
    EXPECT_NEAR(now.x, heading.x, 1e-3f);
    EXPECT_NEAR(now.y, heading.y, 1e-3f);
    // Destroying takes effect when the frame ends, so a step follows before the next case builds
    // its own pair at the same place.
    engine::Destroy(parent);
    Steps(1);
  }
}

TEST_F(PhysicsTest, MovingAParentCarriesChildBodies) {
  physics.SetGravity({0, 0});
  engine::GameObject* root = Object("Root", {0, 0});
  engine::GameObject* part = Object("Part", {1, 0}, &root->transform());
  Body(part);
  part->AddComponent<engine::CircleCollider2D>();
  Steps(1);
  // Only the parent is written. The child stands 1 to its right, so it must arrive at (10 + 1, 2).
  root->transform().SetPosition({10, 2, 0});
  Steps(1);
  EXPECT_NEAR(Pos(part).x, 11.0f, 1e-4f);
  EXPECT_NEAR(Pos(part).y, 2.0f, 1e-4f);
  // The query goes through the simulation, so it shows that the child's shape moved there and not
  // just its transform.
  EXPECT_EQ(physics.OverlapPoint({11, 2}), part->GetComponent<engine::Collider2D>());
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepWithoutKeepingSpeed) {
  engine::GameObject* o = Box("Picker", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->MovePosition({1, 2});
  // Both targets are given before the step, and the one step has to reach them together.
  rb->MoveRotation(45);
  Steps(1);
  EXPECT_NEAR(Pos(o).x, 1.0f, 1e-4f);
  EXPECT_NEAR(Pos(o).y, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 45.0f, 1e-2f);
  EXPECT_NEAR(rb->velocity().Length(), 0.0f, 1e-6f);
  // Speed left over from the move would carry the body on during these steps.
  Steps(5);
  EXPECT_NEAR(Pos(o).x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMoveSweepsDynamicBodiesAside) {
  physics.SetGravity({0, 0});
  engine::GameObject* pusher = Box("Pusher", {-2, 0});
  auto* prb = pusher->GetComponent<engine::Rigidbody2D>();
  prb->SetBodyType(RigidbodyType2D::Kinematic);
  engine::GameObject* crate = Box("Crate", {0, 0});
  for (int i = 1; i <= 30; ++i) {
    // 0.1 units per step is 5 units a second. After 30 steps the pusher is at x = 1 with its front
    // face at 1.5, so the crate, which began at 0, must have been pushed along.
    prb->MovePosition({-2 + i * 0.1f, 0});
    Steps(1);
  }
  EXPECT_GT(Pos(crate).x, 1.0f);
}

TEST_F(PhysicsTest, MoveRotationOfADynamicBodyTurnsItWithoutLeavingSpin) {
  physics.SetGravity({0, 0});
  engine::GameObject* o = Box("Part", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  rb->MoveRotation(20);
  Steps(1);
  EXPECT_NEAR(rb->rotation(), 20.0f, 0.1f);
  EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-3f);
  // Its angular drag does not hold the turn short.
  rb->SetAngularDrag(5);
  // Box2D's damping of 5 divides the speed by 1 + 0.02 * 5 = 1.1 in a step. Without allowing for
  // that, this turn of 40 degrees would stop after about 36.
  rb->MoveRotation(60);
  Steps(1);
  EXPECT_NEAR(rb->rotation(), 60.0f, 0.1f);
}

TEST_F(PhysicsTest, NonFiniteInputIsRejectedAndLoggedOncePerBody) {
  engine::LogCapture log;
  physics.SetGravity({0, 0});
  engine::GameObject* o = Box("Bad", {0, 0});
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  // Four bad inputs in a row, by force, impulse, velocity and transform. Each must be refused
  // without disturbing the body's state.
  rb->AddForce({NAN, 0});
  rb->AddForce({INFINITY, 0}, ForceMode2D::Impulse);
  rb->SetVelocity({0, NAN});
  o->transform().SetPosition({NAN, 0, 0});
  Steps(1);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_EQ(rb->position(), Vec2(0, 0)) << "the body stays where it was";
  int lines = 0;
  // Each comparison adds 0 or 1, so this counts the matching lines; four refusals on one body must
  // leave a single line.
  for (auto& l : log.lines()) lines += l.text.find("'Bad' ignored a non-finite") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// Settings in content that the physics cannot take: each is reported, and the body is made
// with the default in its place.
TEST_F(PhysicsTest, BodySettingsThePhysicsCannotTakeAreReportedAndDefaulted) {
  struct Case {
    const char* settings;
    const char* report;
  };
  const Case cases[] = {
      {R"("drag": -0.2)", "drag must be a number of 0 or more"},
      {R"("angularDrag": -1)", "angular drag must be a number of 0 or more"},
      {R"("mass": 3e38)", "mass must be a positive number up to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    engine::LogCapture log;
    engine::ContentDatabase content;
    // The setting is spliced into the body's entry. The collider's offset of 2 matters for the
    // heavy case: inertia grows with mass times distance squared, and 3e38 * 4 is beyond the
    // largest float.
    std::string text = std::string(R"({"root": {"components": [{"type": "Rigidbody2D", )") + c.settings +
                       R"(}, {"type": "BoxCollider2D", "offset": [2, 0]}]}})";
    ASSERT_TRUE(content.Load({{"odd.json", text}}));
    engine::GameObject* o = content.templates().Instantiate("odd", scene, nullptr);
    ASSERT_NE(o, nullptr);
    Steps(2);
    b2Body* b = o->GetComponent<engine::Rigidbody2D>()->body();
    ASSERT_NE(b, nullptr);
    // Negative damping would feed speed into the body instead of taking it away, so neither value
    // may reach Box2D below 0.
    EXPECT_GE(b->GetLinearDamping(), 0);
    EXPECT_GE(b->GetAngularDamping(), 0);
    // The inertia must be a usable number, neither infinite nor zero.
    EXPECT_TRUE(std::isfinite(b->GetInertia()) && b->GetInertia() > 0);
    bool reported = false;
    for (auto& l : log.lines()) reported = reported || l.text.find(c.report) != std::string::npos;
    EXPECT_TRUE(reported);
  }
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheSimulationAndComeBack) {
  Ground();
  engine::GameObject* box = Box("Box", {0, 3});
  Steps(1);
  box->SetActive(false);
  // The height is read after the object is switched off; the steps that follow must not change it.
  float y = Pos(box).y;
  Steps(20);
  EXPECT_FLOAT_EQ(Pos(box).y, y);
  EXPECT_EQ(physics.OverlapPoint(Pos(box)), nullptr);
  box->SetActive(true);
  // The collider is back as soon as the object is active, before any step.
  EXPECT_EQ(physics.OverlapPoint(Pos(box)), box->GetComponent<engine::Collider2D>());
  Steps(20);
  EXPECT_LT(Pos(box).y, y);
}

TEST_F(PhysicsTest, DestroyedObjectsTakeTheirBodiesAndFixturesAlong) {
  engine::GameObject* box = Box("Box", {0, 0});
  // Box2D's own world is asked, to prove that the body itself is gone and not just the component
  // that held it. The count is compared with the one before, so other bodies in the world would
  // not matter.
  b2World& world = physics.world();
  int before = world.GetBodyCount();
  scene.Destroy(box);
  Steps(1);  // the frame ends and the object goes
  EXPECT_EQ(world.GetBodyCount(), before - 1);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(physics.Raycast({-5, 0}, {1, 0}));
}

TEST_F(PhysicsTest, MassKeepsTheShapesCentre) {
  engine::GameObject* o = Object("Offset", {0, 0});
  auto* rb = Body(o);
  auto* col = o->AddComponent<engine::BoxCollider2D>();
  // The collider is centred 1 to the right of the body's origin, which tells the shape's centre
  // and the origin apart.
  col->SetOffset({1, 0});
  rb->SetMass(3);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
  EXPECT_NEAR(rb->body()->GetMass(), 3.0f, 1e-5f);
  // Setting the mass by hand must change the amount and not the place: the centre stays at x = 1
  // and does not jump to the origin.
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
}

// A weightless handle moved every step while a heavy load hangs from it gathers no hidden
// speed from the load's pull: once the moving stops it starts from rest.
TEST_F(PhysicsTest, MovePositionOfADynamicBodyLeavesNoHiddenSpeed) {
  engine::GameObject* handle = Box("Handle", {0, 2}, {0.2f, 0.2f});
  auto* hrb = handle->GetComponent<engine::Rigidbody2D>();
  hrb->SetMass(4);
  hrb->SetGravityScale(0);
  engine::GameObject* load = Box("Load", {0, 1});
  load->GetComponent<engine::Rigidbody2D>()->SetMass(60);
  auto* pin = load->AddComponent<engine::HingeJoint2D>();
  // The load stands at y = 1, so an anchor 1 above its centre is at y = 2, the middle of the
  // handle.
  pin->SetAnchor({0, 1});
  pin->SetConnectedBody(hrb);
  for (int i = 0; i < 60; ++i) {
    // The target is where the handle already is, so each move has to cancel what the load, 15
    // times heavier, pulled it down by.
    hrb->MovePosition({0, 2});
    Steps(1);
  }
  // In these 1.2 s a free fall would reach nearly 12 units per second. Staying under 0.5 shows
  // that the pull does not add up from step to step.
  EXPECT_LT(hrb->velocity().Length(), 0.5f);
  // The first step without a move lets the handle go. One step of gravity adds about 0.2 units per
  // second, so speed stored up during the moves would show here.
  Steps(1);
  EXPECT_LT(hrb->velocity().Length(), 1.0f);  // only what one step of the load's fall gives it
}

}  // namespace
}  // namespace enginetest
