// Timed sequences and invocation by name, driven by the scene clock in frames of 0.25 s
// (exact in binary, so due times land on known frames).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace enginetest {
namespace {

using engine::Coroutine;
using engine::CoroutineHandle;
using engine::GameObject;

constexpr float kFrame = 0.25f;

// What invoked methods saw; kept outside the component so it can be read after its owner is gone.
struct Calls {
  std::vector<float> fired, ticks;
  std::vector<int> order;
};

// Registers lambdas under names in its constructor, so that Invoke and InvokeRepeating can reach
// them by string. The lambdas capture this, so they hold good only as long as the component lives.
class Host : public engine::Component {
 public:
  explicit Host(Calls& calls) : calls(calls) {
    RegisterInvokable("Fire", [this] { this->calls.fired.push_back(time().time); });
    RegisterInvokable("Tick", [this] {
      this->calls.ticks.push_back(time().time);
      // The default of -1 never equals a size, so ticks go on. With 2, the second tick cancels the
      // repeat from inside its own call.
      if (static_cast<int>(this->calls.ticks.size()) == cancelTickAfter) CancelInvoke("Tick");
    });
    RegisterInvokable("Mark", [this] { this->calls.order.push_back(3); });
  }
  Calls& calls;
  int cancelTickAfter = -1;
  CoroutineHandle running;
};

// Counts how many coroutine frames were freed, to show a stopped sequence is released.
struct FrameGuard {
  // The count goes up only if the body got far enough to build the guard. A frame freed before its
  // body starts leaves it unchanged.
  int* freed;
  ~FrameGuard() { ++*freed; }
};

// Starting it takes the first step at once, and each later frame takes one more. It never ends by
// itself, so freed rises only when something else destroys the frame.
Coroutine CountFrames(int* steps, int* freed) {
  FrameGuard guard{freed};
  for (;;) {
    ++*steps;
    co_await engine::NextFrame();
  }
}

// The pointers are copied into the coroutine frame, but what they point to must outlive the
// sequence. With a count of 4 there is a fourth wait after the last record, so the sequence ends
// one frame later.
Coroutine RecordFrames(const engine::TimeState* t, std::vector<int>* frames, int count) {
  for (int i = 0; i < count; ++i) {
    frames->push_back(t->frameCount);
    co_await engine::NextFrame();
  }
}

Coroutine WaitSecondsThenRecord(const engine::TimeState* t, float seconds, float* resumedAt) {
  co_await engine::WaitForSeconds(seconds);
  *resumedAt = t->time;
}

// The awaiter is taken by value so that it lives in the coroutine frame, then moved into the
// co_await. A reference to a caller's temporary would dangle once the sequence is suspended.
Coroutine WaitThenPush(std::vector<int>* order, int id, engine::WaitAwaiter wait) {
  co_await std::move(wait);
  order->push_back(id);
}

class SchedulerTest : public ::testing::Test {
 protected:
  // Sequences still running at teardown write here while the scene goes: keep them first.
  int steps = 0, freed = 0;
  Calls calls;
  engine::Scene scene;
  engine::GameLoop loop{scene};
  GameObject* object = scene.CreateObject("Host");
  Host* host = object->AddComponent<Host>(calls);
  void Frames(int n) { loop.RunFrames(n, kFrame); }
};

// A wait ends in the first frame whose game time has reached it. At scale 1, 0.8 s is not yet met
// at 0.75 but is at 1.0, so it takes 4 frames; at scale 0.5 a frame adds 0.125 s, so 1 s takes 8.
// A wait of 0 still takes one frame.
struct SecondsCase {
  float timeScale;
  float seconds;
  int framesUntilResumed;
};
void PrintTo(const SecondsCase& c, std::ostream* os) {
  *os << c.seconds << " s at time scale " << c.timeScale << " in " << c.framesUntilResumed << " frames";
}

class WaitForSecondsTest : public SchedulerTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitForSecondsTest, ResumesOnGameTime) {
  const SecondsCase& c = GetParam();
  scene.time.timeScale = c.timeScale;
  float resumedAt = -1;
  host->StartCoroutine(WaitSecondsThenRecord(&scene.time, c.seconds, &resumedAt));
  // One frame short of the due one, to catch a resume that comes too early; the single frame after
  // it catches one that comes too late.
  Frames(c.framesUntilResumed - 1);
  EXPECT_EQ(resumedAt, -1);
  Frames(1);
  EXPECT_GE(resumedAt, c.seconds);
  EXPECT_EQ(scene.scheduler().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitForSecondsTest,
                         ::testing::Values(SecondsCase{1, 1.0f, 4}, SecondsCase{0.5f, 1.0f, 8},
                                           SecondsCase{2, 1.0f, 2}, SecondsCase{1, 0.8f, 4},
                                           SecondsCase{1, 0, 1}));

TEST_F(SchedulerTest, NextFrameResumesInEachFollowingFrame) {
  std::vector<int> frames;
  Frames(2);
  // The first record is made during the start, while the frame count is still 2; the next three
  // frames add 3, 4 and 5. The two frames left over add nothing.
  host->StartCoroutine(RecordFrames(&scene.time, &frames, 4));
  Frames(5);
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(SchedulerTest, WaitUntilAndAsyncOperationResumeInTheFrameTheyBecomeTrue) {
  bool ready = false;
  auto op = std::make_shared<engine::AsyncOperation>();
  std::vector<int> order;
  host->StartCoroutine(WaitThenPush(&order, 1, engine::WaitUntil([&ready] { return ready; })));
  host->StartCoroutine(WaitThenPush(&order, 2, engine::WaitFor(op)));
  Frames(3);
  EXPECT_TRUE(order.empty());
  op->isDone = true;
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{2}));
  ready = true;
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

struct StopCase {
  const char* name;
  std::function<void(GameObject&, Host&)> act;
  int extraSteps;  // steps run after the act, over three frames
  int freed;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, SequenceStopsAndIsReleased) {
  const StopCase& c = GetParam();
  // The handle is stored in the host so that the StopCoroutine case can reach it through its Host
  // argument.
  host->running = host->StartCoroutine(CountFrames(&steps, &freed));
  Frames(2);
  int before = steps;
  // Tells later whether the object survived the act. After OwnerDestroyed, object and host no
  // longer point at live objects and must not be touched.
  engine::Handle<GameObject> alive(object);
  c.act(*object, *host);
  Frames(3);
  EXPECT_EQ(steps - before, c.extraSteps);
  EXPECT_EQ(freed, c.freed);
  if (alive) {
    object->SetActive(true);  // a stopped sequence does not come back with its object
    host->SetEnabled(true);
    Frames(1);
    // A sequence that was released adds nothing in this frame, while the one that kept running
    // adds one step, making 3 + 1 = 4.
    EXPECT_EQ(steps - before, c.extraSteps + (c.freed ? 0 : 1));
  }
}

const StopCase kStopCases[] = {
    // The object still answers in the frame it was destroyed in, so its sequence gets that step.
    {"OwnerDestroyed", [](GameObject& o, Host&) { engine::Destroy(&o); }, 1, 1},
    {"ObjectDeactivated", [](GameObject& o, Host&) { o.SetActive(false); }, 0, 1},
    {"ParentDeactivated",
     [](GameObject& o, Host&) {
       GameObject* parent = o.scene().CreateObject("Parent");
       o.transform().SetParent(&parent->transform());
       parent->SetActive(false);
     },
     0, 1},
    {"StopCoroutine", [](GameObject&, Host& h) { h.StopCoroutine(h.running); }, 0, 1},
    {"StopAllCoroutines", [](GameObject&, Host& h) { h.StopAllCoroutines(); }, 0, 1},
    {"OnlyComponentDisabledKeepsRunning", [](GameObject&, Host& h) { h.SetEnabled(false); }, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, StopTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

Coroutine StopsItself(Host* host, int* afterStop, int* unreachable, int* freed, bool all) {
  FrameGuard guard{freed};
  // This wait lets StartCoroutine return, so that host->running holds this sequence's handle
  // before it is used below.
  co_await engine::NextFrame();
  if (all) host->StopAllCoroutines();
  else host->StopCoroutine(host->running);
  ++*afterStop;  // plain code runs on to the next wait
  co_await engine::NextFrame();
  ++*unreachable;
}

TEST_F(SchedulerTest, SequenceThatStopsItselfEndsAtItsNextWait) {
  // The locals that the sequence writes to are made anew on each pass; four frames leave time for
  // it to stop and be released before they go out of scope.
  for (bool all : {false, true}) {
    int afterStop = 0, unreachable = 0, freed = 0;
    host->running = host->StartCoroutine(StopsItself(host, &afterStop, &unreachable, &freed, all));
    Frames(4);
    EXPECT_EQ(afterStop, 1) << all;
    EXPECT_EQ(unreachable, 0) << all;
    EXPECT_EQ(freed, 1) << all;
  }
  EXPECT_EQ(scene.scheduler().pendingCount(), 0u);
}

Coroutine StopsTheOther(Host* host, CoroutineHandle* other) {
  co_await engine::WaitForSeconds(0.5f);
  host->StopCoroutine(*other);
}

TEST_F(SchedulerTest, SequenceStoppedEarlierInTheSameTickDoesNotRun) {
  CoroutineHandle victim;
  host->StartCoroutine(StopsTheOther(host, &victim));
  victim = host->StartCoroutine(CountFrames(&steps, &freed));
  Frames(1);
  EXPECT_EQ(steps, 1);
  Frames(1);  // both due; the first stops the second before its turn
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(freed, 1);
}

Coroutine Finishes(int* ran, int* freed) {
  FrameGuard guard{freed};
  ++*ran;
  co_return;
}

TEST_F(SchedulerTest, StartingRunsToTheFirstWaitAndRefusesInactiveObjects) {
  int ran = 0;
  // The body has no wait, so it finishes inside StartCoroutine, which hands back an empty handle.
  EXPECT_FALSE(host->StartCoroutine(Finishes(&ran, &freed)));  // nothing left to wait for
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(freed, 1);

  engine::LogCapture log;
  object->SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Finishes(&ran, &freed)));
  EXPECT_EQ(ran, 1);  // never runs; its frame is freed unrun (the sanitizer run checks for leaks)
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "Coroutine couldn't be started because the game object 'Host' is inactive!");
}

struct InvokeCase {
  const char* name;
  float timeScale;
  std::function<void(Host&)> call;
  int frames;
  std::vector<float> fired, ticks;
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeTest : public SchedulerTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTest, CallsAtTheDueGameTimes) {
  const InvokeCase& c = GetParam();
  scene.time.timeScale = c.timeScale;
  c.call(*host);
  Frames(c.frames);
  // Times are compared as whole lists, so a call that is missing, extra or early fails alike. The
  // lists belong to the fixture, so they can be read even when the case destroyed the host.
  EXPECT_EQ(calls.fired, c.fired);
  EXPECT_EQ(calls.ticks, c.ticks);
}

const InvokeCase kInvokeCases[] = {
    {"Once", 1, [](Host& h) { h.Invoke("Fire", 2); }, 16, {2.0f}, {}},
    {"OnceOnScaledTime", 0.5f, [](Host& h) { h.Invoke("Fire", 1); }, 8, {1.0f}, {}},
    {"ZeroDelayRunsInTheFirstFrame", 1, [](Host& h) { h.Invoke("Fire", 0); }, 2, {0.25f}, {}},
    {"Repeating", 1, [](Host& h) { h.InvokeRepeating("Tick", 1, 0.5f); }, 10, {}, {1.0f, 1.5f, 2.0f, 2.5f}},
    {"CancelByName",
     1,
     [](Host& h) {
       h.Invoke("Fire", 1);
       h.InvokeRepeating("Tick", 0.5f, 0.5f);
       // Fire would be due at 1.0 s, the very last frame, so the cancel is what keeps it out.
       h.CancelInvoke("Fire");
     },
     4,
     {},
     {0.5f, 1.0f}},
    {"CancelAll",
     1,
     [](Host& h) {
       h.Invoke("Fire", 1);
       h.InvokeRepeating("Tick", 0.5f, 0.5f);
       h.CancelInvoke();
     },
     8,
     {},
     {}},
    {"CancelFromInsideTheRepeatedCall",
     1,
     [](Host& h) {
       // The second tick comes at 0.5 s and ends the repeat, so the remaining six of the eight
       // frames add nothing.
       h.cancelTickAfter = 2;
       h.InvokeRepeating("Tick", 0.25f, 0.25f);
     },
     8,
     {},
     {0.25f, 0.5f}},
    {"OwnerDestroyedBeforeDue",
     1,
     [](Host& h) {
       h.Invoke("Fire", 1);
       engine::Destroy(&h.gameObject());
     },
     8,
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InvokeTest, ::testing::ValuesIn(kInvokeCases),
                         [](const ::testing::TestParamInfo<InvokeCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, IsInvokingFollowsScheduleAndCancel) {
  host->Invoke("Fire", 1);
  host->InvokeRepeating("Tick", 1, 1);
  EXPECT_TRUE(host->IsInvoking("Fire"));
  host->CancelInvoke("Fire");
  EXPECT_FALSE(host->IsInvoking("Fire"));
  EXPECT_TRUE(host->IsInvoking("Tick"));
  // A cancelled name can be scheduled again. This call is due at 0.25 s, in the one frame run
  // next, while Tick is first due at 1 s and so is still pending.
  host->Invoke("Fire", 0.25f);
  Frames(1);
  EXPECT_FALSE(host->IsInvoking("Fire"));  // a one-shot is gone once called
  EXPECT_TRUE(host->IsInvoking("Tick"));
}

TEST_F(SchedulerTest, UnknownMethodNameLogsAndIsDropped) {
  engine::LogCapture log;
  host->InvokeRepeating("Nope", 0, 0.25f);
  Frames(1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "Trying to Invoke method: Host.Nope couldn't be called.");
  EXPECT_TRUE(calls.fired.empty());
}

TEST_F(SchedulerTest, StepsDueInTheSameFrameRunInTheOrderStarted) {
  // Started 1..4 with different waits that all come due at 1.0 s; the later-started ones
  // would come first if the scheduler ordered by due time.
  host->StartCoroutine(WaitThenPush(&calls.order, 1, engine::WaitForSeconds(1.0f)));
  host->StartCoroutine(WaitThenPush(&calls.order, 2, engine::WaitForSeconds(0.9f)));
  host->Invoke("Mark", 0.8f);
  const engine::TimeState* t = &scene.time;
  host->StartCoroutine(WaitThenPush(&calls.order, 4, engine::WaitUntil([t] { return t->time >= 0.76f; })));
  // At 0.75 s none of the four is due, the nearest being 0.76; the next frame reaches 1.0 s and
  // passes all of them at once.
  Frames(3);
  EXPECT_TRUE(calls.order.empty());
  Frames(1);
  EXPECT_EQ(calls.order, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace enginetest
