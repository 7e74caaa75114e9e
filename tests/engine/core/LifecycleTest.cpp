// The order of lifecycle calls, case by case: each case builds objects, acts, and compares
// the full list of calls (with its own markers) against the order the game relies on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/CallRecorder.h"

namespace enginetest {
namespace {

using engine::GameObject;

struct World {
  CallLog log;  // outlives the scene: teardown still writes to it
  engine::Scene scene;
  // Declared after the scene it refers to, so it is destroyed before it.
  engine::GameLoop loop{scene};

  GameObject* Create(const std::string& name, GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  CallRecorder* Add(GameObject* o, const std::string& id) { return o->AddComponent<CallRecorder>(log, id); }
  // The prefix sets a case's own markers apart from the calls written by recorders.
  void Mark(const std::string& m) { log.Add("-- " + m); }
  void Frame() {
    Mark("frame");
    // A frame of 1/60 s, about 0.0167 s, is shorter than the default 0.02 s physics step, so the
    // first one completes no step.
    loop.RunFrame(1.0f / 60.0f);
  }
};

struct LifecycleCase {
  const char* name;
  // Gets a fresh World and may act on it both between frames and, through recorder hooks, inside
  // them.
  std::function<void(World&)> run;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// Runs `f` the first time only; hooks fire every frame.
std::function<void(CallRecorder&)> Once(std::function<void(CallRecorder&)> f) {
  // std::function copies its target, so the flag sits behind a shared pointer to make all copies
  // count as one.
  auto done = std::make_shared<bool>(false);
  return [done, f](CallRecorder& r) {
    if (*done) return;
    *done = true;
    // The flag is already set at this point, so reaching the hook again from inside f does
    // nothing.
    f(r);
  };
}

const LifecycleCase kCases[] = {
    {"BatchWakesEveryObjectBeforeAnyStart",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* a = w.Create("A");
       w.Add(a, "A");
       w.Add(w.Create("B", a), "B");
       GameObject* c = w.Create("C");
       w.Add(c, "C");
       w.Mark("built");
       // B is not passed because it wakes through its parent A. Each component gets Awake and
       // OnEnable as a pair before the next one wakes.
       w.scene.EndBatch({a, c});
       w.Frame();
     },
     {"-- built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable", "-- frame", "A.Start",
      "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},

    {"NestedBatchWakesEverythingAtTheOuterEnd",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* a = w.Create("A");
       w.Add(a, "A");
       w.scene.BeginBatch();  // a template made inside another, at the root
       GameObject* b = w.Create("B");
       w.Add(b, "B");
       // Ending the inner batch wakes nothing while the outer one is open, as the marker shows. A
       // still wakes before B, although B was handed over first.
       w.scene.EndBatch({b});
       w.Mark("inner ended");
       w.scene.EndBatch({a});
       w.Frame();
     },
     {"-- inner ended", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "-- frame", "A.Start", "B.Start",
      "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},

    {"AddedOutsideBatchWakesAndEnablesAtOnce",
     [](World& w) {
       // Awake and OnEnable run inside this call, ahead of the marker, while Start waits for the
       // next frame.
       w.Add(w.Create("A"), "A");
       w.Mark("added");
       w.Frame();
     },
     {"A.Awake", "A.OnEnable", "-- added", "-- frame", "A.Start", "A.Update", "A.LateUpdate"}},

    {"DisabledComponentAwakesButNeverEnablesNorDisables",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* a = w.Create("A");
       // Disabled while the batch is still open, so Awake has not run yet. Awake does not depend
       // on the enabled flag, but OnEnable does, and without it there is no OnDisable at the end.
       w.Add(a, "A")->SetEnabled(false);
       w.scene.EndBatch({a});
       w.Frame();
       engine::Destroy(a);
       w.Frame();
     },
     {"A.Awake", "-- frame", "-- frame", "A.OnDestroy"}},

    {"EnabledLaterStartsBeforeItsFirstUpdate",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* a = w.Create("A");
       CallRecorder* r = w.Add(a, "A");
       r->SetEnabled(false);
       w.scene.EndBatch({a});
       w.Frame();
       // OnEnable runs at once, before the next frame marker; Start follows inside that frame,
       // just ahead of the first Update.
       r->SetEnabled(true);
       w.Frame();
       r->SetEnabled(false);
     },
     {"A.Awake", "-- frame", "A.OnEnable", "-- frame", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable"}},

    {"DisabledBeforeStartStartsOnlyOnceEnabledAgain",
     [](World& w) {
       CallRecorder* r = w.Add(w.Create("A"), "A");
       // Turning the component off takes back the Start that was due, so the first frame records
       // nothing for it.
       r->SetEnabled(false);
       w.Frame();
       r->SetEnabled(true);
       w.Frame();
       // One more frame shows that Start is not repeated.
       w.Frame();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "-- frame", "A.OnEnable", "-- frame", "A.Start", "A.Update",
      "A.LateUpdate", "-- frame", "A.Update", "A.LateUpdate"}},

    {"DestroyedObjectAnswersUntilEndOfFrame",
     [](World& w) {
       CallRecorder* a = w.Add(w.Create("A"), "A");
       GameObject* b = w.Create("B");
       w.Add(b, "B");
       w.Frame();
       // B updates after A, so it still gets its Update and LateUpdate in the frame that queued
       // it. Once is needed because the third frame would otherwise run the hook with b already
       // freed.
       a->onUpdate = Once([&w, b](CallRecorder&) {
         engine::Destroy(b);
         w.Mark("queued, still " + b->name() + " with " + b->GetComponent<CallRecorder>()->id());
       });
       w.Frame();
       w.Frame();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "-- frame", "A.Start", "B.Start", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate", "-- frame", "A.Update", "-- queued, still B with B", "B.Update", "A.LateUpdate",
      "B.LateUpdate", "B.OnDisable", "B.OnDestroy", "-- frame", "A.Update", "A.LateUpdate"}},

    {"ParentDestroyDisablesTheWholeTreeBeforeAnyDestroy",
     [](World& w) {
       GameObject* p = w.Create("P");
       w.Add(p, "P");
       w.Add(w.Create("C", p), "C");
       // Queued before the first frame, yet both objects still start and run through that whole
       // frame before the tree is taken down.
       engine::Destroy(p);
       w.Mark("queued");
       w.Frame();
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "-- queued", "-- frame", "P.Start", "C.Start", "P.Update",
      "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},

    {"DestroyingOneComponentKeepsTheOthers",
     [](World& w) {
       GameObject* o = w.Create("O");
       CallRecorder* a = w.Add(o, "A");
       w.Add(o, "B");
       // Passing the component and not its object removes just A. The second frame shows B running
       // alone.
       engine::Destroy(a);
       w.Frame();
       w.Frame();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "-- frame", "A.Start", "B.Start", "A.Update", "B.Update",
      "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy", "-- frame", "B.Update", "B.LateUpdate"}},

    {"InactiveParentHoldsChildBackUntilActivated",
     [](World& w) {
       GameObject* p = w.Create("P");
       // The parent is switched off before the child exists, so C does not wake when it is added.
       p->SetActive(false);
       w.Add(w.Create("C", p), "C");
       w.Frame();
       // Waking happens inside SetActive, before the marker, but Start is left to the next frame.
       p->SetActive(true);
       w.Mark("activated");
       w.Frame();
       p->SetActive(false);
       w.Mark("deactivated");
       w.Frame();
     },
     {"-- frame", "C.Awake", "C.OnEnable", "-- activated", "-- frame", "C.Start", "C.Update", "C.LateUpdate",
      "C.OnDisable", "-- deactivated", "-- frame"}},

    {"ObjectCreatedInactiveWakesOnceOnFirstActivation",
     [](World& w) {
       GameObject* o = w.Create("O");
       o->SetActive(false);
       w.Add(o, "O");
       w.Frame();
       o->SetActive(true);
       w.Frame();
       // Going off and on again between frames gives an OnDisable and OnEnable pair, but no second
       // Awake or Start.
       o->SetActive(false);
       o->SetActive(true);
       w.Frame();
     },
     {"-- frame", "O.Awake", "O.OnEnable", "-- frame", "O.Start", "O.Update", "O.LateUpdate", "O.OnDisable",
      "O.OnEnable", "-- frame", "O.Update", "O.LateUpdate"}},

    {"NeverActiveObjectIsDestroyedSilently",
     [](World& w) {
       GameObject* o = w.Create("O");
       o->SetActive(false);
       w.Add(o, "O");
       // The recorder never woke, so it gets neither OnDisable nor OnDestroy, and the frame marker
       // is the only entry.
       engine::Destroy(o);
       w.Frame();
     },
     {"-- frame"}},

    {"ReparentingFollowsTheNewParentsActiveState",
     [](World& w) {
       GameObject* off = w.Create("Off");
       off->SetActive(false);
       GameObject* c = w.Create("C");
       w.Add(c, "C");
       // Moving under an inactive parent disables C at once, though its own active flag was not
       // touched; moving back to the root enables it again. No frame runs here, so no Start
       // appears.
       c->transform().SetParent(&off->transform());
       w.Mark("under inactive");
       c->transform().SetParent(nullptr);
     },
     {"C.Awake", "C.OnEnable", "C.OnDisable", "-- under inactive", "C.OnEnable"}},

    {"AwakeThatDeactivatesItsObjectHoldsTheRestBack",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* o = w.Create("O");
       // A's own OnEnable and B's Awake are both held back. When the object is activated later, A
       // carries on with OnEnable and does not wake twice.
       w.Add(o, "A")->onAwake = [](CallRecorder& r) { r.gameObject().SetActive(false); };
       w.Add(o, "B");
       w.scene.EndBatch({o});
       w.Mark("deactivated in Awake");
       o->SetActive(true);
     },
     {"A.Awake", "-- deactivated in Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}},

    {"ComponentAddedDuringAwakeWakesAtOnce",
     [](World& w) {
       w.scene.BeginBatch();
       GameObject* o = w.Create("O");
       // N is woken and enabled in the middle of A's Awake, so it comes ahead of A's OnEnable and
       // also starts first. Updates still follow the order in which the components were added, A
       // and then N.
       w.Add(o, "A")->onAwake = [&w](CallRecorder& r) { w.Add(&r.gameObject(), "N"); };
       w.scene.EndBatch({o});
       w.Frame();
     },
     {"A.Awake", "N.Awake", "N.OnEnable", "A.OnEnable", "-- frame", "N.Start", "A.Start", "A.Update", "N.Update",
      "A.LateUpdate", "N.LateUpdate"}},

    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](World& w) {
       CallRecorder* a = w.Add(w.Create("A"), "A");
       // N wakes at once but gets no Update or LateUpdate in this frame; those begin after its
       // Start in the next one. Once keeps the second frame from adding another N.
       a->onUpdate = Once([&w](CallRecorder& r) { w.Add(&r.gameObject(), "N"); });
       w.Frame();
       w.Frame();
     },
     {"A.Awake", "A.OnEnable", "-- frame", "A.Start", "A.Update", "N.Awake", "N.OnEnable", "A.LateUpdate",
      "-- frame", "N.Start", "A.Update", "N.Update", "A.LateUpdate", "N.LateUpdate"}},

    {"StartRunsBeforeTheFirstPhysicsStep",
     [](World& w) {
       CallRecorder* a = w.Add(w.Create("A"), "A");
       a->recordFixed = true;
       w.Mark("frame of one step");
       // One full step of frame time gives one FixedUpdate, which the shorter time used by Frame
       // would not.
       w.loop.RunFrame(w.scene.time.fixedDeltaTime);
     },
     {"A.Awake", "A.OnEnable", "-- frame of one step", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, MatchesExpectedCalls) {
  World w;
  GetParam().run(w);
  // Compared while the World is still alive, so calls made during teardown are not part of any
  // expected list.
  EXPECT_EQ(w.log.calls, GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so case names must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// Frame calls go only to types that override them; the rest are left out, and those that do
// are called in the order they were added, however their override is declared.
class Silent : public engine::Component {};
class Counting : public engine::Component {
 public:
  // Without a log the component still overrides Update but records nothing.
  explicit Counting(std::vector<std::string>* log = nullptr, std::string id = {}) : log_(log), id_(std::move(id)) {}
  void Update() override {
    if (log_) log_->push_back(id_);
  }

 private:
  std::vector<std::string>* log_;
  std::string id_;
};
// Declares no Update of its own, so the override has to be found through its base class.
class CountingThroughABase : public Counting {
 public:
  using Counting::Counting;
};
// The override is private, so detection must not depend on access to it.
class PrivatelyLate : public engine::Component {
 public:
  int lateCalls = 0;

 private:
  void LateUpdate() override { ++lateCalls; }
};
// Adds a LateUpdate that its base lacks, which makes it the type that loses calls if it is marked
// as a plain Counting.
class CountingLate : public Counting {
 public:
  using Counting::Counting;
  int lateCalls = 0;

 private:
  void LateUpdate() override { ++lateCalls; }
};
class HidingUpdate : public engine::Component {
 public:
  void Update(int) {}  // hides the frame call, so it is called to be safe
};

static_assert(engine::Component::FrameCallsOf<Silent>() == 0);
static_assert(engine::Component::FrameCallsOf<Counting>() == engine::Component::kUpdateCall);
static_assert(engine::Component::FrameCallsOf<CountingThroughABase>() == engine::Component::kUpdateCall);
static_assert(engine::Component::FrameCallsOf<PrivatelyLate>() == engine::Component::kLateUpdateCall);
// Tests the single bit with &, not equality, since only the Update call matters for this type.
static_assert(engine::Component::FrameCallsOf<HidingUpdate>() & engine::Component::kUpdateCall);
static_assert(engine::Component::FrameCallsOf<CallRecorder>() ==
              (engine::Component::kUpdateCall | engine::Component::kFixedUpdateCall | engine::Component::kLateUpdateCall));
class AsksForStays : public engine::Component {
 public:
  bool WantsStayCalls() const override { return true; }
};
// Asking for stay calls sets a bit of its own, although the type overrides no frame call.
static_assert(engine::Component::FrameCallsOf<AsksForStays>() == engine::Component::kStayCallsAsked);

TEST(FrameCalls, ReachEveryOverrideInTheOrderAdded) {
  engine::Scene scene;
  engine::GameLoop loop{scene};
  std::vector<std::string> updates;
  GameObject* first = scene.CreateObject("First");
  GameObject* second = scene.CreateObject("Second");
  // Components are added to the two objects in turn, starting with the second, so the expected
  // order can match only the order of adding and not that of the objects.
  second->AddComponent<Silent>();
  second->AddComponent<CountingThroughABase>(&updates, "second/derived");
  first->AddComponent<Counting>(&updates, "first/counting");
  auto* late = first->AddComponent<PrivatelyLate>();
  // Made as one type and marked as its base, which has no LateUpdate: marking is refused, so
  // it keeps every call.
  auto made = std::make_unique<CountingLate>(&updates, "first/unmarked");
  // Counting's mask holds just the Update bit. If it were accepted here, lateCalls would stay at 0
  // instead of reaching 2.
  engine::Component::MarkFrameCalls<Counting>(*made);
  // Ownership moves into the scene on the next line and leaves made empty, so the pointer is taken
  // first.
  CountingLate* unmarked = made.get();
  first->AddComponent(std::move(made));
  second->AddComponent<Silent>();
  second->AddComponent<Counting>(&updates, "second/counting");

  loop.RunFrames(2);
  // Four logging components over two frames give eight entries, the same four twice.
  EXPECT_EQ(updates, (std::vector<std::string>{"second/derived", "first/counting", "first/unmarked", "second/counting",
                                               "second/derived", "first/counting", "first/unmarked",
                                               "second/counting"}));
  EXPECT_EQ(late->lateCalls, 2);
  EXPECT_EQ(unmarked->lateCalls, 2);
}

}  // namespace
}  // namespace enginetest
