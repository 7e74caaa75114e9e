// The frame loop: fixed physics steps, clocks seen inside each call, and the order of phases.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/CallRecorder.h"

namespace enginetest {
namespace {

// Counts physics steps and remembers the clock each call saw.
class ClockProbe : public engine::Component {
 public:
  int steps = 0;
  std::vector<float> fixedDeltas, frameDeltas;
  bool stepFlagInFixed = true, stepFlagInUpdate = false;

 protected:
  void FixedUpdate() override {
    ++steps;
    fixedDeltas.push_back(time().deltaTime);
    stepFlagInFixed = stepFlagInFixed && time().inFixedStep;
  }
  void Update() override {
    frameDeltas.push_back(time().deltaTime);
    stepFlagInUpdate = stepFlagInUpdate || time().inFixedStep;
  }
};

struct StepCase {
  const char* name;
  float fixedStep;
  float timeScale;
  std::vector<float> frames;
  std::vector<int> stepsPerFrame;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kStepCases[] = {
    // 1/64 s steps and frames in 1/128 s are exact, so the carry-over is exact too.
    {"RemainderCarriesToTheNextFrame", 1.0f / 64, 1, {3.0f / 128, 3.0f / 128, 1.0f / 128, 0.125f}, {1, 2, 0, 8}},
    // The game's own step at 60 frames a second: five steps in six frames, none lost to rounding.
    {"DefaultStepAtSixtyFrames", 0.02f, 1, {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
     {0, 1, 1, 1, 1, 1}},
    // A long frame is capped at eight steps and the rest is dropped, not carried over.
    {"LongFrameIsCappedAndTheRestDropped", 0.02f, 1, {0.3f, 0.02f}, {8, 1}},
    {"FrameLongerThanTheMaximumIsClamped", 0.02f, 1, {5.0f, 0.02f}, {8, 1}},
    {"HalfSpeedHalvesTheSteps", 0.02f, 0.5f, {0.04f, 0.04f, 0.04f}, {1, 1, 1}},
    {"PausedTimeTakesNoSteps", 0.02f, 0, {0.1f, 0.1f}, {0, 0}},
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, PerFrame) {
  const StepCase& c = GetParam();
  engine::Scene scene;
  engine::GameLoop loop(scene);
  scene.time.fixedDeltaTime = c.fixedStep;
  scene.time.timeScale = c.timeScale;
  auto* probe = scene.CreateObject("Probe")->AddComponent<ClockProbe>();
  std::vector<int> steps;
  for (float f : c.frames) {
    probe->steps = 0;
    loop.RunFrame(f);
    steps.push_back(probe->steps);
  }
  EXPECT_EQ(steps, c.stepsPerFrame);
  for (float d : probe->fixedDeltas) EXPECT_EQ(d, c.fixedStep);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(GameLoop, FrameTimeInsidePhysicsStepsIsTheStep) {
  engine::Scene scene;
  engine::GameLoop loop(scene);
  auto* probe = scene.CreateObject("Probe")->AddComponent<ClockProbe>();
  loop.RunFrame(0.05f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(probe->fixedDeltas, (std::vector<float>(7, 0.02f)));
  EXPECT_EQ(probe->frameDeltas, (std::vector<float>{0.05f, 0.1f}));
  EXPECT_TRUE(probe->stepFlagInFixed);
  EXPECT_FALSE(probe->stepFlagInUpdate);
  EXPECT_FALSE(scene.time.inFixedStep);
}

TEST(GameLoop, ClocksAdvanceWithScaleAndClamp) {
  engine::Scene scene;
  engine::GameLoop loop(scene);
  scene.time.timeScale = 0.5f;
  loop.RunFrame(0.25f);
  loop.RunFrame(10.0f);  // clamped to the maximum frame time before scaling
  EXPECT_FLOAT_EQ(scene.time.time, 0.125f + scene.time.maximumDeltaTime * 0.5f);
  EXPECT_FLOAT_EQ(scene.time.unscaledTime, 0.25f + scene.time.maximumDeltaTime);
  EXPECT_FLOAT_EQ(scene.time.deltaTime, scene.time.maximumDeltaTime * 0.5f);
  EXPECT_EQ(scene.time.frameCount, 2);

  scene.time.timeScale = 1;
  loop.RunSeconds(1.0f, 0.25f);
  EXPECT_EQ(scene.time.frameCount, 6);
}

// Writes each phase a system sees into the same list as the components.
class PhaseSystem : public engine::SceneSystem {
 public:
  explicit PhaseSystem(CallLog& log) : log_(log) {}
  void BeginFrame(engine::Scene&) override { log_.Add("sys.BeginFrame"); }
  void FixedStep(engine::Scene&, float) override { log_.Add("sys.FixedStep"); }
  void Update(engine::Scene&, float) override { log_.Add("sys.Update"); }
  void LateUpdate(engine::Scene&, float) override { log_.Add("sys.LateUpdate"); }
  void Render(engine::Scene&) override { log_.Add("sys.Render"); }
  void EndFrame(engine::Scene&) override { log_.Add("sys.EndFrame"); }
  void OnObjectDestroyed(engine::GameObject& o) override { log_.Add("sys.Destroyed " + o.name()); }

 private:
  CallLog& log_;
};

engine::Coroutine LogWhenDue(CallLog* log, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  log->Add("sequence");
}

TEST(GameLoop, PhasesRunInFrameOrderAndHeadlessSkipsDrawing) {
  CallLog log;
  engine::Scene scene;
  engine::GameLoop loop(scene);
  scene.AddSystem(std::make_unique<PhaseSystem>(log));
  auto* a = scene.CreateObject("A")->AddComponent<CallRecorder>(log, "A");
  a->recordFixed = true;
  loop.RunFrame(0.01f);  // no physics step yet; gets Start done
  a->StartCoroutine(LogWhenDue(&log, 0.01f));
  engine::Destroy(&a->gameObject());
  log.calls.clear();

  loop.SetRenderingEnabled(false);
  loop.RunFrame(0.01f);  // completes one step
  EXPECT_EQ(log.calls, (std::vector<std::string>{"sys.BeginFrame", "A.FixedUpdate", "sys.FixedStep", "A.Update",
                                                 "sys.Update", "sequence", "A.LateUpdate", "sys.LateUpdate",
                                                 "A.OnDisable", "A.OnDestroy", "sys.Destroyed A", "sys.EndFrame"}));
}

}  // namespace
}  // namespace enginetest
