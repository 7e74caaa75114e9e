/*
 * Checks how an animator plays a state graph read from JSON: which state is current, when clip
 * events reach their methods and which values the curves write. Tests that need a whole panel
 * build a PanelScene, where the graph's events call methods on a recorder component of the same
 * panel. They then step time through the frame loop or directly with Advance, and compare the
 * recorded calls, the window's scale and the group's alpha with what the elapsed time should give.
 * The last test loads a faulty graph without any scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;
using nlohmann::json;

// A panel's callbacks, noting when each arrives.
class Callbacks : public Component {
 public:
  struct Call {
    std::string name;
    float at;
  };
  // Kept in order of arrival. Tests clear it between phases so that earlier events do not count.
  std::vector<Call> calls;
  // Drops the times so a sequence can be compared with a plain list. Repeats stay in, which is how
  // an event fired twice would show.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name);
    return out;
  }
  // A clip event reaches its method by this string, so a new event name in the graph needs an
  // entry here to be recorded.
  Callbacks() {
    for (const char* n : {"OnEnterAnimationStarted", "OnEnterAnimationFinished", "OnExitAnimationStarted", "Mid", "Tick"}) {
      RegisterInvokable(n, [this, n] { calls.push_back({n, time().time}); });
    }
    // Registered apart from the others because it may also hide the panel, and does so from inside
    // the event call.
    RegisterInvokable("OnExitAnimationFinished", [this] {
      calls.push_back({"OnExitAnimationFinished", time().time});
      if (hideOnExit) gameObject().SetActive(false);
    });
  }
  // Off by default, so the panel stays active after its exit clip and can be told to enter again.
  bool hideOnExit = false;
};

// A panel animator: enters when activated or on "ENTER", exits on "EXIT"; the window
// grows in and the whole panel fades out.
const char* kPanel = R"({
  "parameters": [{"name": "ENTER", "type": "trigger"}, {"name": "EXIT", "type": "trigger"},
                 {"name": "IsClosed", "type": "bool"}],
  "entry": "Enter",
  "states": [{"name": "Enter", "clip": "Enter"}, {"name": "Exit", "clip": "Exit"},
             {"name": "Closed", "clip": "Closed"}, {"name": "Spin", "clip": "Spin"},
             {"name": "Ticks", "clip": "Ticks"}],
  "transitions": [
    {"from": "*", "to": "Enter", "conditions": [{"trigger": "ENTER"}], "duration": 0.2},
    {"from": "*", "to": "Exit", "conditions": [{"trigger": "EXIT"}]},
    {"from": "Enter", "to": "Closed", "conditions": [{"bool": "IsClosed", "value": true}]},
    {"from": "Closed", "to": "Enter", "conditions": [{"bool": "IsClosed", "value": false}]}
  ],
  "clips": [
    {"name": "Enter", "length": 0.5,
     "curves": [{"path": "Window", "property": "scale", "interpolation": "linear", "keys": [[0, 0.5], [0.5, 1]]}],
     "events": [{"time": 0, "method": "OnEnterAnimationStarted"}, {"time": 0.2, "method": "Mid"},
                {"time": 0.3, "method": "Mid"}, {"time": 0.5, "method": "OnEnterAnimationFinished"}]},
    {"name": "Exit", "length": 0.4,
     "curves": [{"property": "alpha", "interpolation": "linear", "keys": [[0, 1], [0.4, 0]]},
                {"path": "Window", "property": "position.y", "interpolation": "linear", "keys": [[0, 0], [0.4, -100]]}],
     "events": [{"time": 0, "method": "OnExitAnimationStarted"}, {"time": 0.4, "method": "OnExitAnimationFinished"}]},
    {"name": "Closed", "curves": [{"path": "Window", "property": "color", "colorKeys": [{"time": 0, "color": "#ff0000"}]}]},
    {"name": "Spin", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "Tick"}]},
    {"name": "Ticks", "length": 1, "events": [{"time": 0.25, "method": "Tick"}, {"time": 0.5, "method": "Tick"}]}
  ]
})";

// For graphs expected to load without errors. The failure message is evaluated only when the check
// fails, so front() is not called on an empty list.
std::shared_ptr<const AnimatorGraph> Load(const char* text) {
  std::vector<std::string> errors;
  auto c = AnimatorController::FromJson(json::parse(text), errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// Members are initialised in declaration order, so the panel must stay above the window and above
// the components added to it. The graph is set in the constructor body, when every object its
// curves and events refer to exists. The window's name must match the "Window" path in the curves.
struct PanelScene : UITestScene {
  GameObject* panel = Element("Panel", nullptr, {0, 0}, {800, 600});
  GameObject* window = Element("Window", panel, {0, 0}, {600, 400});
  Image* windowImage = window->AddComponent<Image>();
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  Callbacks* callbacks = panel->AddComponent<Callbacks>();
  Animator* animator = panel->AddComponent<Animator>();

  PanelScene() { animator->SetGraph(Load(kPanel)); }
  float windowScale() const { return window->transform().localScale().x; }
};

TEST(Animator, EntryStatePlaysOnActivationWithEachEventOnceAtItsTime) {
  PanelScene s;
  s.loop.RunFrames(1, 0.1f);
  EXPECT_EQ(s.callbacks->names(), std::vector<std::string>{"OnEnterAnimationStarted"});
  // The scale runs from 0.5 to 1 over 0.5 s, so after 0.1 s it is 0.5 + 0.5 × 0.2 = 0.6.
  EXPECT_NEAR(s.windowScale(), 0.6f, 1e-4f);

  // One long frame passes both "Mid" events (0.2 and 0.3): each fires once, in order.
  s.loop.RunFrames(1, 0.25f);
  EXPECT_EQ(s.callbacks->names(), (std::vector<std::string>{"OnEnterAnimationStarted", "Mid", "Mid"}));
  s.loop.RunFrames(10, 0.1f);  // the end, then holding the last pose
  EXPECT_EQ(s.callbacks->names(),
            (std::vector<std::string>{"OnEnterAnimationStarted", "Mid", "Mid", "OnEnterAnimationFinished"}));
  EXPECT_FLOAT_EQ(s.windowScale(), 1.0f);

  // Deactivated and activated again: the entry state starts over.
  s.panel->SetActive(false);
  // Cleared while the panel is inactive, so that nothing fired from the new activation onwards is
  // lost.
  s.callbacks->calls.clear();
  s.panel->SetActive(true);
  EXPECT_FLOAT_EQ(s.windowScale(), 0.5f) << "the first pose is there before the first frame";
  s.loop.RunFrames(1, 0.1f);
  EXPECT_EQ(s.callbacks->names(), std::vector<std::string>{"OnEnterAnimationStarted"});
}

TEST(Animator, ExitTriggerFadesAndAnEndEventThatHidesStopsPlayback) {
  PanelScene s;
  s.callbacks->hideOnExit = true;
  // Six frames make 0.6 s, past the 0.5 s enter clip, so after the clear only the exit's events
  // can be in the list.
  s.loop.RunFrames(6, 0.1f);
  s.callbacks->calls.clear();
  s.animator->SetTrigger("EXIT");
  s.loop.RunFrames(1, 0.2f);
  EXPECT_EQ(s.animator->currentStateName(), "Exit");
  // The EXIT transition has no fade, so the whole 0.2 s frame counts towards the 0.4 s exit clip.
  // Halfway through, alpha is 0.5 and y is -50.
  EXPECT_NEAR(s.group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(s.window->GetComponent<RectTransform>()->anchoredPosition.y, -50, 1e-3f);
  EXPECT_FLOAT_EQ(s.windowScale(), 1.0f) << "a property the state does not animate keeps its authored value";
  // The clip ends within the first few of these frames, and its last event deactivates the panel.
  // The frames left over must add no calls.
  s.loop.RunFrames(5, 0.1f);
  EXPECT_EQ(s.callbacks->names(), (std::vector<std::string>{"OnExitAnimationStarted", "OnExitAnimationFinished"}));
  EXPECT_FALSE(s.panel->activeSelf());
}

TEST(Animator, TriggerSetDuringACrossFadeWaitsForItToEnd) {
  PanelScene s;
  s.loop.RunFrames(6, 0.1f);
  s.animator->SetTrigger("EXIT");
  s.loop.RunFrames(1, 0.1f);
  s.animator->SetTrigger("ENTER");  // Exit → Enter cross-fades over 0.2 s
  s.loop.RunFrames(1, 0.1f);
  // The frame that takes the trigger already counts towards the fade: 0.1 of 0.2 s has passed, so
  // the fade is still running and one more such frame ends it.
  ASSERT_TRUE(s.animator->IsInTransition());
  EXPECT_EQ(s.animator->nextStateName(), "Enter");

  s.animator->SetTrigger("EXIT");  // arrives mid-fade
  s.loop.RunFrames(1, 0.1f);
  EXPECT_FALSE(s.animator->IsInTransition()) << "the fade ran to its end";
  EXPECT_EQ(s.animator->currentStateName(), "Enter");
  s.loop.RunFrames(1, 0.05f);
  EXPECT_EQ(s.animator->currentStateName(), "Exit") << "the waiting trigger is taken next";
  s.loop.RunFrames(1, 0.05f);
  EXPECT_EQ(s.animator->currentStateName(), "Exit") << "and used up";
}

TEST(Animator, CrossFadeBlendsFromTheLeftStateToTheNewOne) {
  PanelScene s;
  s.loop.RunFrames(6, 0.1f);
  s.animator->SetTrigger("EXIT");
  // The exit clip's end event fires here too, but hideOnExit is off, so the panel stays active and
  // can take ENTER.
  s.loop.RunFrames(4, 0.1f);  // faded out
  s.animator->SetTrigger("ENTER");
  s.loop.RunFrames(1, 0.1f);
  // Halfway through a 0.2 s fade: alpha from the exit's 0 towards the enter state's default 1.
  EXPECT_NEAR(s.group->alpha, 0.5f, 0.05f);
}

TEST(Animator, BooleansSwitchStatesAndColourIsAnimated) {
  PanelScene s;
  s.loop.RunFrames(1, 0.1f);
  s.animator->SetBool("IsClosed", !s.animator->GetBool("IsClosed"));
  // Neither of the two IsClosed transitions has a duration, so a single frame is enough to be
  // fully in the new state.
  s.loop.RunFrames(1, 0.1f);
  EXPECT_EQ(s.animator->currentStateName(), "Closed");
  EXPECT_EQ(s.windowImage->color, (Color{1, 0, 0, 1}));
  s.animator->SetBool("IsClosed", false);
  s.loop.RunFrames(1, 0.1f);
  EXPECT_EQ(s.animator->currentStateName(), "Enter");
  // Enter has no colour curve, so the red does not linger: the image goes back to its authored
  // white.
  EXPECT_EQ(s.windowImage->color, (Color{1, 1, 1, 1}));
}

TEST(Animator, LoopingClipFiresItsEventOnEveryPass) {
  PanelScene s;
  std::vector<std::string> errors;
  json j = json::parse(kPanel);
  // Only the entry differs from the panel's graph. SetGraph then replaces the one the scene's
  // constructor had set.
  j["entry"] = "Spin";
  s.animator->SetGraph(AnimatorController::FromJson(j, errors));
  // Stepped by hand: the frame loop would cap such long frames.
  s.animator->Advance(0.4f);
  s.animator->Advance(2.3f);  // passes 0.5, 1.5 and 2.5
  s.animator->Advance(0.1f);
  // Callbacks of every name are counted, so 3 also rules out start events from the graph set
  // first.
  EXPECT_EQ(s.callbacks->calls.size(), 3u);
}

TEST(Animator, AnEventOnAFrameBoundaryFiresOnce) {
  PanelScene s;
  std::vector<std::string> errors;
  json j = json::parse(kPanel);
  j["entry"] = "Ticks";
  s.animator->SetGraph(AnimatorController::FromJson(j, errors));
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    // 0.25 is exact in binary floating point, so the summed time lands on the events without
    // rounding.
    s.animator->Advance(0.25f);  // frames end exactly on 0.25 and 0.5
    counts.push_back(s.callbacks->calls.size());
  }
  // An event belongs to the frame that ends on it, not to the one that starts there, so the count
  // stays at 2 at 0.75 and 1 s.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2, 2}));
}

TEST(Animator, ParametersOfAnObjectNotYetActivatedAreKnownAndStartAfreshOnActivation) {
  UITestScene s;
  GameObject* hidden = s.Element("Hidden", nullptr, {0, 0}, {10, 10});
  // Deactivated before the animator is added, so the component has never been active when the bool
  // is set.
  hidden->SetActive(false);
  auto* animator = hidden->AddComponent<Animator>();
  animator->SetGraph(Load(kPanel));
  LogCapture log;
  animator->SetBool("IsClosed", true);
  EXPECT_TRUE(animator->GetBool("IsClosed"));
  EXPECT_TRUE(log.lines().empty());
  hidden->SetActive(true);
  // Had the true value survived activation, the graph would have moved on from Enter to Closed.
  EXPECT_FALSE(animator->GetBool("IsClosed"));
  EXPECT_EQ(animator->currentStateName(), "Enter");
}

TEST(Animator, UnknownParametersAreLoggedAndIgnored) {
  PanelScene s;
  LogCapture log;
  s.animator->SetTrigger("Nope");
  // A name that exists with another type is reported just like one that does not exist.
  s.animator->SetBool("ENTER", true);  // a trigger, not a bool
  EXPECT_TRUE(log.Contains("'Nope' does not exist"));
  EXPECT_TRUE(log.Contains("'ENTER' does not exist"));
}

TEST(AnimatorController, BadPartsAreReportedAndDroppedWhileTheRestLoads) {
  std::vector<std::string> errors;
  auto c = AnimatorController::FromJson(json::parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "n", "type": "float"}],
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "missing"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "Go"}]},
                    {"from": "A", "to": "C", "conditions": [{"trigger": "Go"}]},
                    {"from": "B", "to": "A", "conditions": [{"bool": "Go"}]},
                    {"from": "B", "to": "A"}],
    "clips": [{"name": "a", "curves": [{"property": "size", "keys": [[0, 1]]},
                                       {"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
                                       {"property": "rotation", "keys": []}]}]
  })"),
                                        errors);
  ASSERT_TRUE(c);
  // B stays although its clip is unknown, which keeps A to B valid. The other three transitions
  // go: one names state C, one uses a trigger as a bool, one has no conditions.
  EXPECT_EQ(c->states.size(), 2u);
  EXPECT_EQ(c->transitions.size(), 1u);
  ASSERT_EQ(c->clips.size(), 1u);
  EXPECT_EQ(c->clips[0].curves.size(), 1u);
  // The clip gives no length, so it comes from the last key of the curve that survived, at 0.5.
  EXPECT_FLOAT_EQ(c->clips[0].length, 0.5f);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  for (const char* fragment : {"'float'", "unknown clip \"missing\"", "unknown state \"C\"", "is not a bool",
                               "needs conditions", "unknown property \"size\"", "must not be empty"}) {
    EXPECT_NE(all.find(fragment), std::string::npos) << fragment << " in:\n" << all;
  }
  // One message for each bad part. The exact count catches a part reported twice or a good one
  // rejected.
  EXPECT_EQ(errors.size(), 7u) << all;
}

}  // namespace
