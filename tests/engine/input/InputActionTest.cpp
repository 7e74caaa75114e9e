/*
 * Injects device events and compares the started, performed and canceled calls of the actions with
 * the expected journal, text and order included. Injected events wait in the InputSystem until
 * ProcessEvents applies them; the rig's Take does that and then empties the journal, while in a
 * scene the frame does it. State such as a held key outlives Take, and several tests build on
 * that. The table of device cases therefore uses a new rig for each row.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameLoop.h"
#include "tests/engine/input/InputTestRig.h"

namespace engine {
namespace {

using enginetest::InputTestRig;
using Calls = std::vector<std::string>;

// The reference is bound to the rig's own input system, so rig has to be declared before it. A
// failed assertion in SetUp keeps the test body from running, so tests can use the asset without
// checking it.
class InputActionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(rig.asset); }
  InputTestRig rig;
  InputSystem& input = rig.input;
};

// Each row: what a device does, then the calls the actions make, in order.
TEST_F(InputActionTest, DeviceEventsGiveTheirCalls) {
  struct Case {
    const char* what;
    // Only queues events; the calls appear once the loop below takes the journal.
    std::function<void(InputSystem&)> act;
    Calls expected;
  };
  const Case cases[] = {
      {"finger taps",
       [](InputSystem& i) {
         // The position is reported before the contact. Lifting at the same spot moves nothing, so
         // the only call for it is the canceled contact.
         i.InjectTouchDown(11, {100, 200});
         i.InjectTouchUp(11, {100, 200});
       },
       {"Touch/PrimaryFingerPosition started (100, 200)", "Touch/PrimaryFingerPosition performed (100, 200)",
        "Touch/PrimaryFingerContact started 1", "Touch/PrimaryFingerContact performed 1",
        "Touch/PrimaryFingerContact canceled 0"}},
      {"finger drags",
       [](InputSystem& i) { i.InjectTouchDrag(11, {100, 200}, {140, 200}, 2); },
       {"Touch/PrimaryFingerPosition started (100, 200)", "Touch/PrimaryFingerPosition performed (100, 200)",
        "Touch/PrimaryFingerContact started 1", "Touch/PrimaryFingerContact performed 1",
        "Touch/PrimaryFingerPosition performed (120, 200)",
        "Touch/PrimaryFingerPosition performed (140, 200)", "Touch/PrimaryFingerContact canceled 0"}},
      {"second finger joins and lifts",
       [](InputSystem& i) {
         // The second finger drives the secondary actions only. Lifting it leaves the first
         // finger's contact running, so no primary cancel is expected.
         i.InjectTouchDown(1, {10, 10});
         i.InjectTouchDown(2, {300, 400});
         i.InjectTouchUp(2, {300, 400});
       },
       {"Touch/PrimaryFingerPosition started (10, 10)", "Touch/PrimaryFingerPosition performed (10, 10)",
        "Touch/PrimaryFingerContact started 1",
        "Touch/PrimaryFingerContact performed 1", "Touch/SecondaryFingerPosition started (300, 400)",
        "Touch/SecondaryFingerPosition performed (300, 400)", "Touch/SecondaryFingerContact started 1",
        "Touch/SecondaryFingerContact performed 1", "Touch/SecondaryFingerContact canceled 0"}},
      {"mouse clicks, drags and lets go",
       [](InputSystem& i) {
         // LeftClick performs on release too, with value 0, and cancels after that. The finger
         // contact above only cancels.
         i.InjectMouseMove({50, 60});
         i.InjectMouseButton(0, true);
         i.InjectMouseMove({55, 60});
         i.InjectMouseButton(0, false);
       },
       {"Mouse/Position started (50, 60)", "Mouse/Position performed (50, 60)", "Mouse/LeftClick started 1",
        "Mouse/LeftClick performed 1", "Mouse/Position performed (55, 60)", "Mouse/LeftClick performed 0",
        "Mouse/LeftClick canceled 0"}},
      {"the other mouse buttons are not bound",
       [](InputSystem& i) {
         i.InjectMouseButton(1, true);
         i.InjectMouseButton(2, true);
       },
       {}},
      {"right arrow, then up as well, then both let go",
       [](InputSystem& i) {
         // All four key events are applied in one go, yet each gives its own call, so they are not
         // merged into a final state. Right and up make (1, 1), scaled to length 1 as (0.707,
         // 0.707). Releasing one key of two performs again; only reaching zero cancels.
         i.InjectKey(SDL_SCANCODE_RIGHT, true);
         i.InjectKey(SDL_SCANCODE_UP, true);
         i.InjectKey(SDL_SCANCODE_RIGHT, false);
         i.InjectKey(SDL_SCANCODE_UP, false);
       },
       {"Player/Move started (1, 0)", "Player/Move performed (1, 0)", "Player/Move performed (0.707, 0.707)",
        "Player/Move performed (0, 1)", "Player/Move canceled (0, 0)"}},
      {"W-A-S-D is the same move",
       [](InputSystem& i) {
         // A gives (-1, 0), and adding D brings the sum to zero, which cancels although both keys
         // are down. Releasing A leaves D alone, and that starts the move anew.
         i.InjectKey(SDL_SCANCODE_A, true);
         i.InjectKey(SDL_SCANCODE_D, true);  // left and right cancel out
         i.InjectKey(SDL_SCANCODE_A, false);
         i.InjectKey(SDL_SCANCODE_D, false);
       },
       {"Player/Move started (-1, 0)", "Player/Move performed (-1, 0)", "Player/Move canceled (0, 0)",
        "Player/Move started (1, 0)", "Player/Move performed (1, 0)", "Player/Move canceled (0, 0)"}},
      {"space jumps; unbound keys do nothing",
       [](InputSystem& i) {
         i.InjectKey(SDL_SCANCODE_Q, true);
         i.InjectKey(SDL_SCANCODE_SPACE, true);
         i.InjectKey(SDL_SCANCODE_SPACE, false);
       },
       {"Player/Jump started 1", "Player/Jump performed 1", "Player/Jump canceled 0"}},
      {"stick pushed right, eased into its dead zone, then released",
       [](InputSystem& i) {
         // 0.1 already reads as zero and cancels the move, so the final return to the centre adds
         // no call.
         i.InjectStick({1, 0});
         i.InjectStick({0.1f, 0});
         i.InjectStick({0, 0});
       },
       {"Player/Move started (1, 0)", "Player/Move performed (1, 0)", "Player/Move canceled (0, 0)"}},
      {"stick half way up",
       [](InputSystem& i) {
         // Values outside the dead zone are rescaled, not passed on: 0.525 comes out as 0.5, while
         // a full push stays 1.
         i.InjectStick({0, 0.525f});
         i.InjectStick({0, 0});
       },
       {"Player/Move started (0, 0.5)", "Player/Move performed (0, 0.5)", "Player/Move canceled (0, 0)"}},
      {"a pulled-out gamepad lets go of its stick",
       [](InputSystem& i) {
         // No stick event follows the push; the removal alone has to bring the value back to zero.
         i.InjectStick({-1, 0});
         i.InjectGamepadRemoved();
       },
       {"Player/Move started (-1, 0)", "Player/Move performed (-1, 0)", "Player/Move canceled (0, 0)"}},
      {"keys and stick together: the furthest wins",
       [](InputSystem& i) {
         // The key's vector has length 1 against the stick's 0.5, so it replaces the stick's
         // value. A sum would have kept 0.5 in y. The change of source performs again without a
         // cancel in between.
         i.InjectStick({0, 0.525f});
         i.InjectKey(SDL_SCANCODE_LEFT, true);
       },
       {"Player/Move started (0, 0.5)", "Player/Move performed (0, 0.5)", "Player/Move performed (-1, 0)"}},
  };
  for (const Case& c : cases) {
    // A key or finger left down by one row would change the calls of the next.
    InputTestRig fresh;
    c.act(fresh.input);
    EXPECT_EQ(fresh.Take(), c.expected) << c.what;
  }
}

TEST_F(InputActionTest, ScrollIsNormalisedAndEndsNextFrame) {
  // Three notches are scaled to length 1. Scrolling has no release event, so the next Take, with
  // nothing injected, brings the cancel.
  input.InjectScroll(0, 3);
  EXPECT_EQ(rig.Take(), (Calls{"Mouse/Scroll started (0, 1)", "Mouse/Scroll performed (0, 1)"}));
  EXPECT_EQ(rig.Take(), (Calls{"Mouse/Scroll canceled (0, 0)"}));
  input.InjectScroll(-2, 0);  // sideways only: nothing vertical
  EXPECT_EQ(rig.Take(), (Calls{"Mouse/Scroll started (-1, 0)", "Mouse/Scroll performed (-1, 0)"}));
}

// A press reads the position action, which already holds where the finger came down.
TEST_F(InputActionTest, PressCallbacksReadTheNewPosition) {
  InputAction* position = rig.asset->FindAction("Touch/PrimaryFingerPosition");
  // A value the touch below cannot produce, so the final check also proves that the handler ran.
  Vec2 seen{-1, -1};
  rig.asset->FindAction("Touch/PrimaryFingerContact")->started.Add([&](const InputAction::CallbackContext&) {
    seen = position->ReadValue<Vec2>();
  });
  input.InjectTouchDown(5, {321, 123});
  input.ProcessEvents();
  EXPECT_EQ(seen, (Vec2{321, 123}));
  EXPECT_TRUE(rig.asset->FindAction("Touch/PrimaryFingerContact")->IsPressed());
}

TEST_F(InputActionTest, DisablingCancelsAndSilencesAndEnablingLooksAgain) {
  InputActionMap* player = rig.asset->FindActionMap("Player");
  // D stays down for the rest of the test; the later enabling relies on it.
  input.InjectKey(SDL_SCANCODE_D, true);
  input.InjectMouseMove({30, 40});
  rig.Take();

  // Disabling cancels at once, inside the call, so the journal is read directly instead of through
  // Take. The value goes back to zero with it.
  player->Disable();
  EXPECT_EQ(rig.journal, (Calls{"Player/Move canceled (0, 0)"}));
  EXPECT_EQ(rig.asset->FindAction("Move")->ReadValue<Vec2>(), (Vec2{}));
  rig.journal.clear();
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  input.InjectKey(SDL_SCANCODE_SPACE, false);
  EXPECT_TRUE(rig.Take().empty());

  // Move checks its controls when enabled; Jump does not, so a held key waits for its next press.
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  // Applies the press while the map is still disabled, so that Space is already held when it is
  // enabled.
  rig.Take();
  player->Enable();
  // No new key event arrived: Move picks up the D that has been down all along.
  EXPECT_EQ(rig.Take(), (Calls{"Player/Move started (1, 0)", "Player/Move performed (1, 0)"}));
  // Jump never started after the enabling, so the release has nothing to cancel.
  input.InjectKey(SDL_SCANCODE_SPACE, false);
  EXPECT_TRUE(rig.Take().empty());

  // The same for a whole asset: positions come back at once.
  rig.asset->Disable();
  // Drops the cancels that disabling has just written.
  rig.journal.clear();
  rig.asset->Enable();
  Calls again = rig.Take();
  // Searched for instead of compared as a whole, because Move starts again too while D is held.
  EXPECT_NE(std::find(again.begin(), again.end(), "Mouse/Position performed (30, 40)"), again.end());
}

TEST_F(InputActionTest, TwoInstancesOfTheAssetAreIndependent) {
  InputTestRig::Watch(*rig.asset->FindAction("Jump"), rig.journal);  // twice on the first: two calls each
  std::vector<std::string> second;
  auto other = InputActionAsset::FromJson(enginetest::ReadTestAsset());
  InputTestRig::Watch(*other->FindAction("Jump"), second);
  // The first asset is off and only the second listens to the press, through the same input
  // system.
  other->Enable();
  rig.asset->Disable();
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  rig.Take();
  EXPECT_TRUE(rig.journal.empty());
  EXPECT_EQ(second, (Calls{"Player/Jump started 1", "Player/Jump performed 1"}));

  other->Disable();
  rig.asset->Enable();
  // Space is still down from before, and enabling does not start Jump for a held key. It has to be
  // released, without a call, before it can be pressed again.
  input.InjectKey(SDL_SCANCODE_SPACE, false);
  input.InjectKey(SDL_SCANCODE_SPACE, true);
  // Started and performed, each written by two watchers, make 4. The release below gives one
  // canceled call per watcher, so 2.
  EXPECT_EQ(rig.Take().size(), 4u);
  other.reset();  // an asset going away while others run
  input.InjectKey(SDL_SCANCODE_SPACE, false);
  EXPECT_EQ(rig.Take().size(), 2u);
}

TEST_F(InputActionTest, HandlersMayDisableTheirOwnMap) {
  InputActionMap* touch = rig.asset->FindActionMap("Touch");
  int contacts = 0;
  rig.asset->FindAction("Touch/PrimaryFingerContact")->started.Add([&](const InputAction::CallbackContext&) {
    ++contacts;
    // Disables the map while one of its own actions is in the middle of its calls.
    touch->Disable();
  });
  input.InjectTouchDown(1, {5, 5});
  // Both events are queued before any is applied, so the lift is handled when the handler has
  // already disabled the map.
  input.InjectTouchUp(1, {5, 5});
  input.ProcessEvents();
  EXPECT_EQ(contacts, 1);
  EXPECT_FALSE(touch->enabled());
}

// In a scene the frame's first phase applies the events, before any Update sees them.
TEST(InputSystemTest, EventsArriveAtTheStartOfTheFrame) {
  Scene scene;
  GameLoop loop(scene);
  // The scene takes ownership; the raw pointer is good for as long as the scene lives. The system
  // is added after the loop was built, and the loop still has to run it.
  InputSystem* input = scene.AddSystem(std::make_unique<InputSystem>());
  input->SetScreenSize(800, 600, 800, 600);
  auto asset = InputActionAsset::FromJson(enginetest::ReadTestAsset());
  asset->Enable();
  int jumps = 0;
  asset->FindAction("Jump")->performed.Add([&](const InputAction::CallbackContext&) { ++jumps; });
  input->InjectKey(SDL_SCANCODE_SPACE, true);
  // Injecting only queues the key; nothing is called until the frame runs.
  EXPECT_EQ(jumps, 0);
  loop.RunFrames(1);
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(input->GetKeyDown(SDL_SCANCODE_SPACE));
  // The second frame has no events. It ends the "down" edge, while the key itself still counts as
  // held.
  loop.RunFrames(1);
  EXPECT_FALSE(input->GetKeyDown(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(input->GetKey(SDL_SCANCODE_SPACE));
}

}  // namespace
}  // namespace engine
