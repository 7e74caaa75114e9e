/*
 * Plays presses, moves and releases of the mouse against a physics scene and checks both kinds of
 * dragging. A press finds the body under the pointer, a picker's hinge is pinned to it, each
 * physics step pulls the picker towards the pointer, and the release unpins. Callbacks append to a
 * shared list of events, so tests can check what was raised and in what order. The derived fixture
 * adds an object without a body that is moved directly through its transform, and keeps its own
 * list because the holder from the base fixture hears the same releases.
 */
#include "game/input/DraggableRigidBody.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "GameSettings.h"
#include "engine/content/ContentDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/input/CameraManager.h"
#include "game/input/Draggable.h"
#include "game/input/PointerOverUI.h"
#include "tests/game/input/InputSceneRig.h"

using engine::Vec2;
using engine::Vec3;
using game::DraggableRigidBody;
using game::RigidBodyPicker;

namespace {

// A physics scene seen through a camera of 60 pixels per unit centred on the origin of an
// 800 x 600 screen: a floor at y = -3.5, a free 1 x 1 box at the origin, and a doll-like
// holder of a DraggableRigidBody with its own picker.
class DraggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene& s = rig.scene;
    physics = &engine::Physics2D::Of(s);
    auto* camObject = s.CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>()->SetPixelSize({800, 600});
    s.CreateObject("CameraManager")->AddComponent<game::CameraManager>();
    // The floor has a collider and no rigid body, so it stops the box but gives a press nothing to
    // pin.
    floor = s.CreateObject("Floor");
    floor->transform().SetPosition({0, -4, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    auto* boxObject = s.CreateObject("Box");
    box = boxObject->AddComponent<engine::Rigidbody2D>();
    boxObject->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    first = Holder("Doll");
    rig.Frame();
    rig.Frame();
    // Capturing starts after the setup frames, so lines logged while the scene was being built
    // don't count towards a test's warnings.
    log.emplace();
  }

  // `weightless`: a picker of its own small mass without gravity, as the game's, whose pull on
  // what it carries is bounded; otherwise a kinematic one that goes exactly where it is moved.
  DraggableRigidBody* Holder(const char* name, bool weightless = false) {
    // The picker is a child of the holder, but what it drags is attached by the hinge and not by
    // parenting. Both body and hinge are handed to the picker before the holder receives it.
    auto* doll = rig.scene.CreateObject(name);
    auto* pickerObject = rig.scene.CreateObject("Picker", &doll->transform());
    auto* rb = pickerObject->AddComponent<engine::Rigidbody2D>();
    if (weightless) {
      rb->SetMass(4);
      rb->SetGravityScale(0);
    } else {
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    auto* pin = pickerObject->AddComponent<engine::HingeJoint2D>();
    auto* picker = pickerObject->AddComponent<RigidBodyPicker>();
    picker->pickerRb = rb;
    picker->pickerPin = pin;
    auto* d = doll->AddComponent<DraggableRigidBody>();
    d->SetPicker(picker);
    // The holder's name goes into the event, so one list shows which holders heard a press and in
    // which order.
    d->OnPickedUp.Add([this, d] { events.push_back(d->gameObject().name() + " picked"); });
    d->OnDropped.Add([this, d] { events.push_back(d->gameObject().name() + " dropped"); });
    return d;
  }
  // The view is 10 units high on 600 px, hence 60 px per unit, with the world origin at (400,
  // 300). World (0.2, 0.3) becomes (412, 318); y grows upwards in both.
  static Vec2 Screen(Vec2 world) { return {400 + 60 * world.x, 300 + 60 * world.y}; }
  // The pointer is moved before the button goes down within the same frame, so the press is made
  // at the given point and not at the previous one.
  void Press(Vec2 world, float frame = 1.0f / 60) {
    rig.input->InjectMouseMove(Screen(world));
    rig.input->InjectMouseButton(0, true);
    rig.Frame(frame);
  }
  void MoveTo(Vec2 world, float frame = 1.0f / 60) {
    rig.input->InjectMouseMove(Screen(world));
    rig.Frame(frame);
  }
  void Release() {
    rig.input->InjectMouseButton(0, false);
    rig.Frame();
  }
  // Reads the body and not the transform, since the body is what the physics steps move.
  static Vec2 PickerAt(DraggableRigidBody* d) { return d->picker->GetRb()->position(); }

  // Before the scene, which may still raise releases while it closes.
  std::vector<std::string> events;
  std::optional<engine::LogCapture> log;
  gametest::InputSceneRig rig;
  engine::Physics2D* physics = nullptr;
  engine::GameObject* floor = nullptr;
  engine::Rigidbody2D* box = nullptr;
  DraggableRigidBody* first = nullptr;
};

TEST_F(DraggingTest, APressPinsTheBoxADragCarriesItAndAReleaseLetsItFall) {
  Press({0.2f, 0.3f});
  EXPECT_EQ(events, std::vector<std::string>{"Doll picked"});
  EXPECT_EQ(first->pickedRb.Get(), box);
  EXPECT_EQ(first->picker->GetPin()->connectedBody(), box);
  EXPECT_NEAR(first->input.x, 0.2f, 1e-4);
  EXPECT_NEAR(first->input.y, 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(first->input.z, 0);
  // The camera stands at z = -10 while dragging happens in the plane z = 0, so the offset has to
  // add 10 for the input point to end at depth zero.
  EXPECT_FLOAT_EQ(first->mousePositionOffset.z, 10) << "the camera's depth is taken back out";

  MoveTo({3, 2});
  // The picker covers a share of the remaining way per step, so it needs some time to come within
  // 0.01 of the pointer.
  rig.loop.RunSeconds(1.5f);
  EXPECT_NEAR(PickerAt(first).x, 3, 0.01);
  EXPECT_NEAR(PickerAt(first).y, 2, 0.01);
  // The box hangs from the pin at the point it was picked by: within that reach of it.
  EXPECT_LT(Vec2::Distance(box->position(), {3, 2}), 0.4f);

  events.clear();
  Release();
  EXPECT_EQ(events, std::vector<std::string>{"Doll dropped"});
  EXPECT_EQ(first->picker->GetPin()->connectedBody(), nullptr);
  EXPECT_FALSE(first->pickedRb);
  float heldAt = box->position().y;
  rig.loop.RunSeconds(3);
  // Hanging below the pin, the box starts from about 1.64. It comes to rest with its middle half a
  // unit above the floor's top at -3.5, so it falls by more than 4.
  EXPECT_LT(box->position().y, heldAt - 4);
  EXPECT_NEAR(box->position().y, -3, 0.25) << "at rest on the floor";
}

TEST_F(DraggingTest, EachStepCoversItsShareOfTheWayAndNeverMore) {
  struct Case {
    float force;
    float share;
  };
  // The share is force times step: 10 * 0.02 = 0.2 of the way, while 1000 * 0.02 = 20 has to be
  // cut to 1, or the picker would shoot far past the pointer.
  for (Case c : {Case{10, 0.2f}, Case{1000, 1.0f}}) {
    SCOPED_TRACE(c.force);
    first->force = c.force;
    Press({0, 0}, 0.02f);
    // The start is read and not assumed, so the expected positions hold wherever the press has
    // left the picker.
    Vec2 from = PickerAt(first);
    MoveTo({1, 0.5f}, 0.02f);  // one physics step
    Vec2 at = PickerAt(first);
    EXPECT_NEAR(at.x, from.x + (1 - from.x) * c.share, 1e-3);
    EXPECT_NEAR(at.y, from.y + (0.5f - from.y) * c.share, 1e-3);
    Release();
    // Position, speed and spin are all put back, so the second force starts from a resting box
    // under the pointer.
    box->transform().SetPosition({0, 0, 0});
    box->SetVelocity({});
    box->SetAngularVelocity(0);
  }
}

TEST_F(DraggingTest, APressOnNothingOrOnABodilessColliderPicksNothingButTheReleaseDrops) {
  // The first point is empty space, the second lies inside the floor. Neither gives a pick event,
  // yet the release is reported as a drop, so a listener can't take a drop as proof of an earlier
  // pick.
  for (Vec2 at : {Vec2{-5, 3}, Vec2{5, -4}}) {
    events.clear();
    Press(at);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(first->pickedRb);
    EXPECT_EQ(first->picker->GetPin()->connectedBody(), nullptr);
    Release();
    EXPECT_EQ(events, std::vector<std::string>{"Doll dropped"});
  }
}

// Every holder of a picker hears a press and reports the pick, but one picker pulls: the one
// the pressed body holds itself, else the first; more holders must not pull harder.
TEST_F(DraggingTest, OnePressIsHeardByEveryHolderButOnePickerPulls) {
  DraggableRigidBody* second = Holder("Scooter");
  rig.Frame();
  Press({0, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"Doll picked", "Scooter picked"}));
  EXPECT_EQ(first->picker->GetPin()->connectedBody(), box);
  EXPECT_EQ(second->picker->GetPin()->connectedBody(), nullptr);
  // The second holder reported a pick although it holds nothing: the event tells of the press on a
  // body, and pickedRb tells who pulls.
  EXPECT_FALSE(second->pickedRb);
  events.clear();
  Release();
  EXPECT_EQ(events, (std::vector<std::string>{"Doll dropped", "Scooter dropped"}));
  EXPECT_FALSE(first->pickedRb);

  // A body with a drag component of its own is pulled by its own picker, whoever heard first.
  DraggableRigidBody* own = Holder("Crate");
  // The body sits on the holder's own object here, unlike the free box, and that is what gives its
  // picker precedence over the two holders created earlier.
  auto* crate = own->gameObject().AddComponent<engine::Rigidbody2D>();
  own->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  own->transform().SetPosition({4, 0, 0});
  rig.Frame();
  Press({4, 0});
  EXPECT_EQ(own->picker->GetPin()->connectedBody(), crate);
  EXPECT_EQ(first->picker->GetPin()->connectedBody(), nullptr);
  EXPECT_EQ(second->picker->GetPin()->connectedBody(), nullptr);
  Release();
}

TEST_F(DraggingTest, ThePullIsTheSameWithOneHolderOrFour) {
  engine::Destroy(&first->gameObject());
  // Ten times the mass of a weightless picker, so the box lags behind the pointer. With a light
  // box, a pull several times too strong would hardly show.
  box->SetMass(40);
  auto carried = [&](int holders) {
    std::vector<DraggableRigidBody*> extra;
    for (int i = 0; i < holders; ++i) extra.push_back(Holder("Other", true));
    rig.Frame();
    // Each run starts with the box at rest at the origin, so the two distances can be compared.
    box->transform().SetPosition({0, 0, 0});
    box->SetVelocity({});
    box->SetAngularVelocity(0);
    Press({0, 0});
    MoveTo({2, 0});
    rig.Frames(6);
    float x = box->position().x;
    Release();
    for (auto* d : extra) engine::Destroy(&d->gameObject());
    // Lets the destroyed holders leave the scene before the next run creates its own; otherwise
    // they could still answer its press.
    rig.Frame();
    return x;
  };
  float alone = carried(1);
  EXPECT_GT(alone, 0.1f);
  // If all four pickers pulled, the box would be further along after the same six frames.
  EXPECT_NEAR(carried(4), alone, 1e-3f);
}

TEST_F(DraggingTest, ADisabledComponentNeitherPicksNorPullsButStillDrops) {
  Press({0, 0});
  first->SetEnabled(false);
  // The picker is kinematic here, so without a pull it stays exactly where it is and can be
  // compared for equality.
  Vec2 held = PickerAt(first);
  MoveTo({2, 2});
  rig.Frames(10);
  EXPECT_EQ(PickerAt(first), held) << "no pull while disabled";
  // Clears the button and the drop event of the first drag, so that the list below shows just the
  // second press and its release.
  Release();
  events.clear();
  Press({0, 0});
  EXPECT_TRUE(events.empty());
  Release();
  EXPECT_EQ(events, std::vector<std::string>{"Doll dropped"});
}

TEST_F(DraggingTest, WithoutAPickerEveryPressWarnsAndTheReleaseSaysNothing) {
  // With no picker neither callback is raised. Two presses and two releases must log two warnings,
  // which also shows that the warning isn't limited to the first press and that releases add none.
  first->SetPicker(nullptr);
  Press({0, 0});
  Release();
  Press({0, 0});
  Release();
  EXPECT_TRUE(events.empty());
  int warnings = 0;
  for (auto& l : log->lines()) warnings += l.text.ends_with("picker is null") ? 1 : 0;
  EXPECT_EQ(warnings, 2);
}

TEST_F(DraggingTest, APickedBodyDestroyedMidDragEndsThePull) {
  Press({0, 0});
  // The body goes away while it is still pinned. The holder has to notice that its handle is empty
  // and leave the picker alone, and the later release must still be reported.
  engine::Destroy(&box->gameObject());
  rig.Frame();
  Vec2 held = PickerAt(first);
  MoveTo({2, 2});
  rig.Frames(5);
  EXPECT_EQ(PickerAt(first), held);
  events.clear();
  Release();
  EXPECT_EQ(events, std::vector<std::string>{"Doll dropped"});
}

TEST_F(DraggingTest, ThePickerTemplateGivesAComponentItsOwnPicker) {
  std::ifstream in(std::string(settings::kContentDir) + "/input/picker.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::ContentDatabase content;
  // The streamed message is evaluated on failure alone, so front() isn't called after a good load.
  ASSERT_TRUE(content.Load({{"input/picker.json", text.str()}})) << content.errors().front();
  // The batch holds the new component back until its template id is set. The picker is then
  // expected right after EndBatch, before another frame has run.
  rig.scene.BeginBatch();
  auto* wheel = rig.scene.CreateObject("Wheel");
  auto* own = wheel->AddComponent<DraggableRigidBody>();
  own->pickerPf.id = "input/picker";
  rig.scene.EndBatch({wheel});
  ASSERT_TRUE(own->picker);
  EXPECT_EQ(own->picker->transform().parent(), &wheel->transform());
  EXPECT_EQ(own->picker->gameObject().layer(), engine::Layers::kIgnoreRaycast);
  ASSERT_TRUE(own->picker->GetRb());
  // A weightless body of its own mass, not a kinematic one, so its pull on a heavy catch is
  // bounded by how far the pointer runs ahead of it.
  EXPECT_FALSE(own->picker->GetRb()->isKinematic());
  EXPECT_EQ(own->picker->GetRb()->gravityScale(), 0.0f);
  ASSERT_TRUE(own->picker->GetPin());
  first->SetEnabled(false);  // or the first to hear the press would take the box
  rig.Frame();
  Press({0, 0});
  EXPECT_EQ(own->picker->GetPin()->connectedBody(), box);
  MoveTo({0, 2});
  rig.loop.RunSeconds(1);
  // The target is y = 2. Getting past 1.5 within a second shows that a picker which isn't
  // kinematic can still lift the box against gravity.
  EXPECT_GT(box->position().y, 1.5f);
}

class DraggableTest : public DraggingTest {
 protected:
  void SetUp() override {
    // The base fixture has to come first, as it supplies the camera and the scene's first frames;
    // the frame at the end does the same for the blade.
    DraggingTest::SetUp();
    blade = rig.scene.CreateObject("Blade");
    // A depth other than zero, so a drag that dropped the object onto the pointer's plane would be
    // noticed.
    blade->transform().SetPosition({-3, 1, 2});
    blade->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    drag = blade->AddComponent<game::Draggable>();
    drag->OnPiked.Add([this] { grabs.push_back("piked"); });
    drag->OnDropped.Add([this] { grabs.push_back("dropped"); });
    rig.Frame();
  }
  void TearDown() override { game::SetPointerOverUIForTests(std::nullopt); }
  std::vector<std::string> grabs;
  engine::GameObject* blade = nullptr;
  game::Draggable* drag = nullptr;
};

TEST_F(DraggableTest, AGrabMovesTheObjectWithThePointerAtItsOwnDepth) {
  // The grab is 0.2 and 0.1 off the object's middle. That offset is kept, so a pointer at (1.2,
  // -0.9) puts the middle at (1, -1) instead of making it jump to the pointer.
  Press({-2.8f, 1.1f});
  EXPECT_EQ(grabs, std::vector<std::string>{"piked"});
  EXPECT_EQ(blade->transform().position(), Vec3(-3, 1, 2)) << "grabbing does not move it";
  MoveTo({1.2f, -0.9f});
  Vec3 p = blade->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, -1, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 2);
  Release();
  EXPECT_EQ(grabs, (std::vector<std::string>{"piked", "dropped"}));
  // The pointer moves on after the release, and the object must stay where it was let go.
  MoveTo({3, 3});
  EXPECT_NEAR(blade->transform().position().x, 1, 1e-4);
}

TEST_F(DraggableTest, APressOverTheInterfaceGrabsNothingButStillDrops) {
  // Stays on for the whole test, release included, so the drop is reported both without a grab and
  // with the pointer over the interface.
  game::SetPointerOverUIForTests(true);
  Press({-3, 1});
  MoveTo({0, 0});
  EXPECT_EQ(blade->transform().position(), Vec3(-3, 1, 2));
  Release();
  EXPECT_EQ(grabs, std::vector<std::string>{"dropped"});
}

TEST_F(DraggableTest, OnlyLayersOfTheMaskLetTheGrabHappen) {
  // The mask holds just this layer and the blade was never put on it, so the press hits the
  // collider but is turned down. The release is reported all the same.
  drag->selectableMask = engine::LayerMask::GetMask("Water");
  Press({-3, 1});
  MoveTo({0, 0});
  EXPECT_EQ(blade->transform().position(), Vec3(-3, 1, 2));
  Release();
  EXPECT_EQ(grabs, std::vector<std::string>{"dropped"});
}

}  // namespace
