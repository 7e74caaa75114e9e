/*
 * Checks the input manager by injecting raw touches, mouse events, keys, stick and wheel values
 * into a headless scene and comparing what comes out, in order, as text. The fixture subscribes to
 * the manager's events and writes them to a shared journal; a test injects input, lets a frame
 * deliver it and takes the journal, which empties it for the next step. Where an event has to come
 * at once, such as a release on disabling, the journal is read directly with no frame in between.
 * Later tests use a settings object of their own to check separate instances, callback receivers
 * and the structure of the asset text.
 */
#include "game/input/InputManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/input/InputSceneRig.h"

using engine::Vec2;
using game::InputManager;
using game::InputSettings;

namespace {

std::string Text(const char* name, Vec2 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s (%.3g, %.3g)", name, v.x, v.y);
  return buf;
}

// Writes every event of the manager to a journal as "Event (x, y)".
class InputManagerTest : public ::testing::Test {
 protected:
  // Subscribes before the first frame, then drops whatever that frame raised, so a test's journal
  // starts empty with the manager already running.
  void SetUp() override {
    InputManager& m = *rig.manager;
    // The inner lambda keeps the name as a bare pointer, which holds because the callers pass
    // string literals.
    auto note = [this](const char* name) { return [this, name](Vec2 v) { journal.push_back(Text(name, v)); }; };
    m.OnPrimaryControlDown.Add(note("PrimaryDown"));
    m.OnPrimaryControlDrag.Add(note("PrimaryDrag"));
    m.OnPrimaryControlRelease.Add(note("PrimaryRelease"));
    m.OnSecondaryControlDown.Add(note("SecondaryDown"));
    m.OnSecondaryControlDrag.Add(note("SecondaryDrag"));
    m.OnSecondaryControlRelease.Add(note("SecondaryRelease"));
    m.OnHorizontalPerformed.Add(note("HorizontalPerformed"));
    m.OnHorizontalCanceled.Add(note("HorizontalCanceled"));
    // The event carries a single float. A wheel of (3, 4) has length 5, so its normalised vertical
    // part is 4 / 5 and the journal reads "Scroll 0.8"; a purely sideways (2, 0) becomes (1, 0)
    // and still reports, as "Scroll 0".
    m.OnMouseScroll.Add([this](float y) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "Scroll %.3g", y);
      journal.push_back(buf);
    });
    m.OnJumpPerformed.Add([this] { journal.push_back("Jump"); });
    rig.Frame();
    journal.clear();
  }
  // Runs exactly one frame, then hands over the journal by swapping it with an empty vector. The
  // result also holds anything raised between the previous Take and this frame, so a test that has
  // read the journal directly must clear it first.
  std::vector<std::string> Take() {
    rig.Frame();
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }

  // Before the scene, which may still raise releases while it closes.
  std::vector<std::string> journal;
  gametest::InputSceneRig rig;
  // Members are initialised in declaration order, so this reference has to stay below the rig
  // whose pointer it follows.
  engine::InputSystem& input = *rig.input;
};

TEST_F(InputManagerTest, DeviceEventsRaiseTheGamesEvents) {
  using Steps = std::vector<std::function<void(engine::InputSystem&)>>;
  // One scenario: the input to inject and the full list of events it must give, with nothing extra
  // allowed.
  struct Case {
    const char* what;
    Steps steps;  // each applied in a frame of its own
    std::vector<std::string> expected;
  };
  // The cases share one manager and run in sequence, so each must let go of its fingers, buttons,
  // keys and stick by its end; something still held would leak events into the next case.
  const Case cases[] = {
      {"a finger taps without moving: no drag",
       {[](auto& i) { i.InjectTouchDown(7, {100, 200}); }, [](auto& i) { i.InjectTouchUp(7, {100, 200}); }},
       {"PrimaryDown (100, 200)", "PrimaryRelease (100, 200)"}},
      {"a finger drags",
       {[](auto& i) { i.InjectTouchDrag(7, {100, 200}, {140, 220}, 2); }},
       {"PrimaryDown (100, 200)", "PrimaryDrag (120, 210)", "PrimaryDrag (140, 220)", "PrimaryRelease (140, 220)"}},
      {"back exactly at the press position: no drag for that report",
       {[](auto& i) {
          // Whether a report counts as a drag depends on the press position, not on the previous
          // report: (30, 10) drags, the return to (10, 10) is silent although the finger moved 20,
          // and (11, 10) drags again.
          i.InjectTouchDown(7, {10, 10});
          i.InjectTouchMove(7, {30, 10});
          i.InjectTouchMove(7, {10, 10});
          i.InjectTouchMove(7, {11, 10});
          i.InjectTouchUp(7, {11, 10});
        }},
       {"PrimaryDown (10, 10)", "PrimaryDrag (30, 10)", "PrimaryDrag (11, 10)", "PrimaryRelease (11, 10)"}},
      {"the mouse moving with no button down raises nothing",
       {[](auto& i) { i.InjectMouseMove({300, 300}); }, [](auto& i) { i.InjectMouseMove({310, 300}); }},
       {}},
      {"the mouse presses where it is, drags and lets go",
       {[](auto& i) { i.InjectMouseMove({50, 60}); },
        [](auto& i) {
          // Press, move and release all fall within one frame and must still come out as three
          // events in this order.
          i.InjectMouseButton(0, true);
          i.InjectMouseMove({55, 60});
          i.InjectMouseButton(0, false);
        }},
       {"PrimaryDown (50, 60)", "PrimaryDrag (55, 60)", "PrimaryRelease (55, 60)"}},
      {"a finger and the mouse at once press twice",
       {[](auto& i) {
          // The mouse is placed first so that its press reports (300, 400). Finger and mouse each
          // raise their own primary pair; neither press hides or ends the other.
          i.InjectMouseMove({300, 400});
          i.InjectTouchDown(7, {100, 100});
          i.InjectMouseButton(0, true);
          i.InjectMouseButton(0, false);
          i.InjectTouchUp(7, {100, 100});
        }},
       {"PrimaryDown (100, 100)", "PrimaryDown (300, 400)", "PrimaryRelease (300, 400)",
        "PrimaryRelease (100, 100)"}},
      {"a second finger works whether or not the first is down",
       {[](auto& i) {
          // The second finger keeps its secondary role after the first has lifted: its later move
          // and release are not promoted to primary events.
          i.InjectTouchDown(1, {10, 10});
          i.InjectTouchDown(2, {300, 400});
          i.InjectTouchUp(1, {10, 10});
          i.InjectTouchMove(2, {320, 400});
          i.InjectTouchUp(2, {320, 400});
        }},
       {"PrimaryDown (10, 10)", "SecondaryDown (300, 400)", "PrimaryRelease (10, 10)", "SecondaryDrag (320, 400)",
        "SecondaryRelease (320, 400)"}},
      {"right arrow, up as well, both let go: one start, one end",
       {[](auto& i) { i.InjectKey(SDL_SCANCODE_RIGHT, true); }, [](auto& i) { i.InjectKey(SDL_SCANCODE_UP, true); },
        [](auto& i) {
          // Adding up to right changes the direction without a second start, and as both keys go
          // up in the same frame there is a single end with the value (0, 0).
          i.InjectKey(SDL_SCANCODE_RIGHT, false);
          i.InjectKey(SDL_SCANCODE_UP, false);
        }},
       {"HorizontalPerformed (1, 0)", "HorizontalCanceled (0, 0)"}},
      {"A of W-A-S-D walks left",
       {[](auto& i) { i.InjectKey(SDL_SCANCODE_A, true); }, [](auto& i) { i.InjectKey(SDL_SCANCODE_A, false); }},
       {"HorizontalPerformed (-1, 0)", "HorizontalCanceled (0, 0)"}},
      {"the stick: nothing inside its dead zone, and a swing from left to right is not relayed",
       {[](auto& i) { i.InjectStick({0.1f, 0}); }, [](auto& i) { i.InjectStick({-1, 0}); },
        [](auto& i) { i.InjectStick({1, 0}); }, [](auto& i) { i.InjectStick({0, 0}); }},
       {"HorizontalPerformed (-1, 0)", "HorizontalCanceled (0, 0)"}},
      {"scrolls give the vertical part of the normalised wheel",
       {[](auto& i) { i.InjectScroll(0, 3); }, [](auto& i) { i.InjectScroll(0, -1); },
        [](auto& i) { i.InjectScroll(2, 0); }, [](auto& i) { i.InjectScroll(3, 4); }},
       {"Scroll 1", "Scroll -1", "Scroll 0", "Scroll 0.8"}},
      {"space jumps once per press",
       {[](auto& i) { i.InjectKey(SDL_SCANCODE_SPACE, true); }, [](auto& i) { i.InjectKey(SDL_SCANCODE_SPACE, false); }},
       {"Jump"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    // Steps run in successive frames, while the injections inside one step share a frame. The
    // lines are gathered over the whole case, so the comparison checks their order but not which
    // frame raised them.
    for (auto& step : c.steps) {
      step(input);
      for (auto& line : Take()) got.push_back(line);
    }
    EXPECT_EQ(got, c.expected);
    Take();  // let the scroll settle back to rest before the next case
  }
}

// Covers a finger and the mouse held together, since both feed the same primary events and each
// must get its own release.
TEST_F(InputManagerTest, DisablingReleasesWhatIsHeldAndReenablingStartsClean) {
  input.InjectTouchDown(7, {100, 200});
  input.InjectMouseMove({40, 50});
  input.InjectMouseButton(0, true);
  ASSERT_EQ(Take(), (std::vector<std::string>{"PrimaryDown (100, 200)", "PrimaryDown (40, 50)"}));
  // The releases are raised inside this call, at the last known positions, which is why the
  // journal is read next without running a frame.
  rig.manager->SetEnabled(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"PrimaryRelease (100, 200)", "PrimaryRelease (40, 50)"}));
  EXPECT_FALSE(rig.manager->firstFingerIsOnTheScreen);
  EXPECT_FALSE(rig.manager->leftMouseButtonDown);
  journal.clear();
  rig.manager->SetEnabled(true);
  // The finger and the button are still down on the device here. The enabled manager must treat
  // them as unknown until a new press, so neither the moves nor the later releases are passed on.
  input.InjectTouchMove(7, {130, 200});
  input.InjectMouseMove({60, 50});
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "no drags of a pointer whose press was never seen";
  input.InjectTouchUp(7, {130, 200});
  input.InjectMouseButton(0, false);
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(InputManagerTest, TurningOffTheTouchMapReleasesTheFingerWhereItWas) {
  input.InjectTouchDown(7, {100, 200});
  input.InjectTouchMove(7, {150, 250});
  // Delivers the press and the move so that the finger is known to be at (150, 250); the events
  // themselves are not of interest.
  Take();
  // Switching off this map alone ends the touch at once. The release carries the last reported
  // position, not the press at (100, 200).
  rig.manager->inputSettings->Touch().Disable();
  EXPECT_EQ(journal, std::vector<std::string>{"PrimaryRelease (150, 250)"});
}

TEST_F(InputManagerTest, AKeyHeldWhenTheManagerIsEnabledMovesAtOnce) {
  rig.manager->SetEnabled(false);
  input.InjectKey(SDL_SCANCODE_RIGHT, true);
  // Lets the key go down while the manager is off, so the later event can only come from the held
  // state and not from a fresh key press.
  Take();
  rig.manager->SetEnabled(true);
  EXPECT_EQ(Take(), std::vector<std::string>{"HorizontalPerformed (1, 0)"});
}

TEST_F(InputManagerTest, AnotherInstanceOfTheSettingsIsIndependent) {
  InputSettings joystick;
  std::vector<Vec2> moves;
  joystick.Player().Move()->performed.Add(
      [&](const game::InputContext& c) { moves.push_back(c.ReadValue<Vec2>()); });
  // Enabled for a frame and then disabled, so the silence that follows is that of an instance
  // which has been live, not of one that never started.
  joystick.Enable();
  Take();

  joystick.Disable();
  input.InjectKey(SDL_SCANCODE_LEFT, true);
  EXPECT_EQ(Take(), std::vector<std::string>{"HorizontalPerformed (-1, 0)"});
  EXPECT_TRUE(moves.empty());
  // The left key has to be up before the second instance is enabled, because a held key would move
  // it at once and add an entry to the moves.
  input.InjectKey(SDL_SCANCODE_LEFT, false);
  Take();

  joystick.Enable();
  // The roles are now swapped: the manager is silent while the other instance hears the same key.
  rig.manager->SetEnabled(false);
  input.InjectKey(SDL_SCANCODE_RIGHT, true);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // Stops the test here if nothing was recorded, as the next line reads the first element.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], Vec2(1, 0));
}

// Logs each callback as its action and phase, so that the order and the number of calls can be
// compared as text.
class MouseReceiver : public game::IMouseActions {
 public:
  void OnLeftClick(const game::InputContext& c) override { calls.push_back(std::string("click ") + Phase(c)); }
  void OnPosition(const game::InputContext& c) override { calls.push_back(std::string("position ") + Phase(c)); }
  void OnScroll(const game::InputContext& c) override { calls.push_back(std::string("scroll ") + Phase(c)); }
  // A context that is neither started nor performed is reported as canceled.
  static const char* Phase(const game::InputContext& c) {
    return c.started() ? "started" : c.performed() ? "performed" : "canceled";
  }
  std::vector<std::string> calls;
};

// Follows the receiver list through adding, replacing and removing, and checks that a receiver no
// longer listed hears nothing more.
TEST_F(InputManagerTest, MapReceiversHearEveryPhaseOnceAndLeaveCleanly) {
  InputSettings settings;
  MouseReceiver a, b;
  auto mouse = settings.Mouse();
  mouse.AddCallbacks(&a);
  // Neither the repeated receiver nor the null one gets an entry; a second entry would double
  // every callback counted below.
  mouse.AddCallbacks(&a);
  mouse.AddCallbacks(nullptr);
  EXPECT_EQ(settings.m_MouseActionsCallbackInterfaces.size(), 1u);
  settings.Enable();
  Take();
  // Drops whatever enabling the maps reported, leaving just the click in the comparison.
  a.calls.clear();
  input.InjectMouseButton(0, true);
  input.InjectMouseButton(0, false);
  Take();
  // The button performs twice: pressing gives started and performed, letting go gives performed
  // and canceled. The shorter list for the second receiver below, where the button stays down,
  // shows the first pair alone.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"click started", "click performed", "click performed", "click canceled"}));

  // Setting replaces the whole list, unlike adding, so the first receiver is unhooked without
  // being removed by name.
  mouse.SetCallbacks(&b);
  mouse.RemoveCallbacks(&a);  // no longer listed: nothing happens
  a.calls.clear();
  input.InjectMouseButton(0, true);
  Take();
  EXPECT_TRUE(a.calls.empty());
  EXPECT_EQ(b.calls, (std::vector<std::string>{"click started", "click performed"}));
  mouse.RemoveCallbacks(&b);
  EXPECT_TRUE(settings.m_MouseActionsCallbackInterfaces.empty());
}

// The asset text keeps the input-action system's key order, and every id is its own.
TEST(InputSettingsAsset, HasTheMapsActionsAndBindingsInOrder) {
  // With exceptions off, malformed text yields a discarded value that the next line can assert on.
  // The ordered type matters: plain json sorts its keys and would hide a change in their order.
  auto j = nlohmann::ordered_json::parse(InputSettings::AssetJson(), nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  auto keys = [](const nlohmann::ordered_json& o) {
    std::vector<std::string> k;
    for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
    return k;
  };
  using Keys = std::vector<std::string>;
  EXPECT_EQ(keys(j), (Keys{"name", "maps", "controlSchemes"}));
  EXPECT_EQ(j["name"], "InputSettings");
  EXPECT_TRUE(j["controlSchemes"].empty());
  std::vector<std::string> ids, maps, actions, paths;
  for (auto& m : j["maps"]) {
    EXPECT_EQ(keys(m), (Keys{"name", "id", "actions", "bindings"}));
    maps.push_back(m["name"]);
    ids.push_back(m["id"]);
    for (auto& a : m["actions"]) {
      EXPECT_EQ(keys(a), (Keys{"name", "type", "id", "expectedControlType", "processors", "interactions",
                               "initialStateCheck"}));
      // Joined as name, interactions and processors, so "Move::" means that both of the others are
      // empty.
      actions.push_back(a["name"].get<std::string>() + ":" + a["interactions"].get<std::string>() + ":" +
                        a["processors"].get<std::string>());
      ids.push_back(a["id"]);
    }
    for (auto& b : m["bindings"]) {
      EXPECT_EQ(keys(b), (Keys{"name", "id", "path", "interactions", "processors", "groups", "action", "isComposite",
                               "isPartOfComposite"}));
      EXPECT_EQ(b["interactions"], "");
      EXPECT_EQ(b["processors"], "");
      EXPECT_EQ(b["groups"], "");
      paths.push_back(b["path"].get<std::string>() + ">" + b["action"].get<std::string>());
      ids.push_back(b["id"]);
    }
  }
  EXPECT_EQ(maps, (Keys{"Player", "Touch", "Mouse"}));
  EXPECT_EQ(actions, (Keys{"Move::", "Jump::", "PrimaryFingerPosition::", "SecondaryFingerPosition::",
                           "PrimaryFingerContact:Press:", "SecondaryFingerContact:Press:",
                           "LeftClick:Press(behavior=2):", "Position::", "Scroll::NormalizeVector2"}));
  // Bindings are numbered straight through the three maps, so adding one early in the asset shifts
  // every index checked below.
  EXPECT_EQ(paths.size(), 19u);
  EXPECT_EQ(paths[1], "2DVector>Move");
  EXPECT_EQ(paths[11], "<Keyboard>/space>Jump");
  EXPECT_EQ(paths[14], "<Touchscreen>/touch1/press>SecondaryFingerContact");
  EXPECT_EQ(paths[18], "<Mouse>/scroll>Scroll");
  // Sorting puts equal ids side by side, so one pass over neighbours finds a repeat among maps,
  // actions and bindings alike.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids repeat";
}

}  // namespace
