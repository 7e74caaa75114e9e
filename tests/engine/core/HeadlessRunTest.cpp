// A hundred headless frames of a busy scene: objects are spawned in batches, toggled, and
// destroyed in the middle of frames by other objects and by their own timed sequences, while
// every component checks the lifecycle guarantees from inside its own calls.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::Coroutine;
using engine::GameObject;
using engine::Handle;
using engine::Transform;

// Keeps a copy of the name beside the handle, because failure messages still need it once the
// handle has gone empty.
struct Doomed {
  Handle<GameObject> object;
  std::string name;
};

// Everything the run observed; lives outside the scene so it can be read after teardown.
struct Checks {
  // Failures found inside component calls are collected as text, and the test reads the list after
  // the run.
  std::vector<std::string> violations;
  std::vector<std::string> trace;  // frame and call, for the determinism check
  std::set<std::string> awoken, destroyed;
  // A doomed object moves through both lists: it is added when destruction is requested, moved to
  // goneLastFrame in the Director's LateUpdate, and its handle must be empty by the Director's
  // next Update.
  std::vector<Doomed> doomedThisFrame, goneLastFrame;
  int starts = 0, callsWhileQueued = 0, sequenceSteps = 0, pulses = 0, midFrameDestroys = 0;
  // Trace dereferences this without a check, so it has to be set before the first component wakes
  // and stay valid until teardown has finished.
  const engine::TimeState* time = nullptr;

  void Fail(const std::string& who, const std::string& what) { violations.push_back(who + ": " + what); }
  void Trace(const std::string& who, const std::string& what) {
    trace.push_back(std::to_string(time->frameCount) + " " + who + " " + what);
  }
};

class Probe : public Component {
 public:
  Probe(Checks& checks, engine::Random& rng) : checks_(checks), rng_(rng) {
    // Registered in the constructor so that the name exists by the time Awake passes it to
    // InvokeRepeating.
    RegisterInvokable("Pulse", [this] {
      ++checks_.pulses;
      if (destroyed_) Fail("invoked after OnDestroy");
    });
  }
  // Start dereferences this without a check. Spawn sets it after adding the component, which is
  // early enough because the open batch holds the lifecycle calls back.
  std::shared_ptr<std::vector<Handle<Probe>>> batch;
  bool awoken() const { return awoken_; }

 protected:
  void Awake() override {
    if (awoken_) Fail("Awake twice");
    awoken_ = true;
    checks_.awoken.insert(Name());
    checks_.Trace(Name(), "Awake");
    InvokeRepeating("Pulse", rng_.Range(0.05f, 0.3f), rng_.Range(0.05f, 0.2f));
    StartCoroutine(Life());
  }
  void OnEnable() override {
    if (!awoken_ || enabled_) Fail("OnEnable out of order");
    enabled_ = true;
  }
  void Start() override {
    if (started_ || !enabled_ || !awoken_) Fail("Start out of order");
    started_ = true;
    ++checks_.starts;
    checks_.Trace(Name(), "Start");
    // Empty handles and inactive mates are skipped: a child switched off while its batch was open
    // has rightly not woken yet.
    for (auto& mate : *batch) {
      if (mate && mate->gameObject().activeInHierarchy() && !mate->awoken()) Fail("Start before a batch mate woke");
    }
  }
  void FixedUpdate() override { CheckRunnable("FixedUpdate"); }
  void Update() override { CheckRunnable("Update"); }
  void LateUpdate() override { CheckRunnable("LateUpdate"); }
  void OnDisable() override {
    if (!enabled_) Fail("OnDisable without OnEnable");
    enabled_ = false;
  }
  void OnDestroy() override {
    if (!awoken_ || destroyed_ || enabled_) Fail("OnDestroy out of order");
    destroyed_ = true;
    checks_.destroyed.insert(Name());
    checks_.Trace(Name(), "OnDestroy");
  }

 private:
  const std::string& Name() const { return gameObject().name(); }
  void Fail(const std::string& what) { checks_.Fail(Name(), what); }
  void CheckRunnable(const char* call) {
    if (!started_ || !enabled_ || destroyed_ || !gameObject().activeInHierarchy()) {
      Fail(std::string(call) + " while not runnable");
    }
    // A call on an object queued for destruction is counted, not reported, since such objects keep
    // running until the frame ends.
    if (gameObject().IsDestroyQueued()) ++checks_.callsWhileQueued;
  }
  // The loop has no exit of its own, so the sequence goes on for as long as the engine resumes it.
  // Each round waits first, so nothing happens during Awake itself.
  Coroutine Life() {
    for (;;) {
      co_await engine::WaitForSeconds(rng_.Range(0.05f, 0.4f));
      ++checks_.sequenceSteps;
      if (!gameObject().activeInHierarchy()) Fail("sequence ran while inactive");
      // The random draw comes first, so it is used up whether or not the object is already queued.
      // The queue test stops an object from being listed and destroyed a second time.
      if (rng_.Value() < 0.08f && !gameObject().IsDestroyQueued()) {
        checks_.Trace(Name(), "destroys itself");
        checks_.doomedThisFrame.push_back({Handle<GameObject>(&gameObject()), Name()});
        engine::Destroy(&gameObject());
      }
    }
  }

  Checks& checks_;
  engine::Random& rng_;
  bool awoken_ = false, enabled_ = false, started_ = false, destroyed_ = false;
};

// Spawns, toggles and destroys; created first, so every probe updates after it in a frame.
class Director : public Component {
 public:
  Director(Checks& checks, engine::Random& rng) : checks_(checks), rng_(rng) {}
  std::vector<Doomed> everyObject;

 protected:
  void Update() override {
    for (auto& g : checks_.goneLastFrame) {
      if (g.object) checks_.Fail(g.name, "still alive a frame after its destruction");
    }
    checks_.goneLastFrame.clear();
    // The limit is tested before three objects are added, so 39 live objects still allow a batch
    // and the count can reach 42.
    if (time().frameCount % 3 == 0 && Live().size() < 40) SpawnBatch();
    if (rng_.Value() < 0.35f) DestroySomething();
    if (rng_.Value() < 0.2f) {
      if (GameObject* o = PickLive()) o->SetActive(!o->activeSelf());
    }
  }
  // The loop resumes sequences between Update and LateUpdate, so objects that destroyed themselves
  // in this frame are already listed here.
  void LateUpdate() override {
    // Destroyed during this frame, by anyone: still there and answering until the frame ends.
    for (auto& d : checks_.doomedThisFrame) {
      if (!d.object) checks_.Fail(d.name, "gone before the end of its frame");
      else if (d.object->name() != d.name || !d.object->IsDestroyQueued()) checks_.Fail(d.name, "answers wrongly");
    }
    checks_.goneLastFrame = std::move(checks_.doomedThisFrame);
    // A moved-from vector has no guaranteed contents, so it is cleared before the next frame adds
    // to it.
    checks_.doomedThisFrame.clear();
  }

 private:
  std::vector<GameObject*> Live() {
    std::vector<GameObject*> out;
    for (auto& d : everyObject) {
      // Leaving out queued objects keeps PickLive from choosing something that is already on its
      // way out.
      if (d.object && !d.object->IsDestroyQueued()) out.push_back(d.object.Get());
    }
    return out;
  }
  GameObject* PickLive() {
    auto live = Live();
    // The upper bound of an integer Range is excluded, so three live objects give index 0, 1 or 2.
    // With none alive it returns null without using a draw.
    return live.empty() ? nullptr : live[static_cast<size_t>(rng_.Range(0, static_cast<int>(live.size())))];
  }
  GameObject* Spawn(Transform* parent, const std::shared_ptr<std::vector<Handle<Probe>>>& batch) {
    // The list never shrinks, so the names P0, P1, P2 and so on are unique. The awoken and
    // destroyed sets depend on that because they are keyed by name.
    GameObject* o = scene().CreateObject("P" + std::to_string(everyObject.size()), parent);
    auto* p = o->AddComponent<Probe>(checks_, rng_);
    p->batch = batch;
    batch->push_back(Handle<Probe>(p));
    everyObject.push_back({Handle<GameObject>(o), o->name()});
    return o;
  }
  void SpawnBatch() {
    auto batch = std::make_shared<std::vector<Handle<Probe>>>();
    scene().BeginBatch();
    GameObject* root = Spawn(nullptr, batch);
    for (int i = 0; i < 2; ++i) {
      GameObject* child = Spawn(&root->transform(), batch);
      if (rng_.Value() < 0.25f) child->SetActive(false);  // wakes on its first activation
    }
    // Only the root is handed over; its children are reached through the hierarchy.
    scene().EndBatch({root});
  }
  void DestroySomething() {
    GameObject* o = PickLive();
    if (!o) return;
    std::vector<Transform*> subtree{&o->transform()};
    // Walks the tree breadth first by index, because push_back may reallocate the vector and would
    // invalidate iterators. A root with two children grows the list from one entry to three.
    for (size_t i = 0; i < subtree.size(); ++i) {
      for (Transform* c : subtree[i]->children()) subtree.push_back(c);
    }
    engine::Destroy(o);
    ++checks_.midFrameDestroys;
    // The pointers are still usable after Destroy because objects are freed only at the end of the
    // frame. The probe lookup checks that components keep answering too.
    for (Transform* t : subtree) {
      GameObject& g = t->gameObject();
      checks_.doomedThisFrame.push_back({Handle<GameObject>(&g), g.name()});
      if (Probe* p = g.GetComponent<Probe>(); !p || &p->gameObject() != &g) checks_.Fail(g.name(), "lost its probe");
    }
  }

  Checks& checks_;
  engine::Random& rng_;
};

struct RunResult {
  Checks checks;
  std::vector<Doomed> objects;  // handles are all empty once the scene is gone
  size_t emptyAfterRun = 0, destroyedAndNeverAwoken = 0;
};

// The result and the random source are declared outside the inner block, so they outlive the scene
// whose components hold references to them.
RunResult RunScenario(uint64_t seed) {
  RunResult r;
  engine::Random rng(seed);
  {
    engine::Scene scene;
    r.checks.time = &scene.time;
    engine::GameLoop loop(scene);
    loop.SetRenderingEnabled(false);
    auto* director = scene.CreateObject("Director")->AddComponent<Director>(r.checks, rng);
    loop.RunFrames(100);
    // This has to happen while the scene exists, since the director and its list go away with it.
    // An object that never woke gets no OnDestroy, so only woken ones are checked for it.
    for (auto& d : director->everyObject) {
      if (d.object) continue;
      ++r.emptyAfterRun;
      if (!r.checks.awoken.count(d.name)) ++r.destroyedAndNeverAwoken;
      else if (!r.checks.destroyed.count(d.name)) r.checks.Fail(d.name, "freed without OnDestroy");
    }
    r.objects = director->everyObject;
  }  // teardown still calls OnDestroy, which reads the clock
  // The clock belonged to the scene, so the pointer would dangle in the returned result.
  r.checks.time = nullptr;
  return r;
}

TEST(HeadlessRun, HundredFramesKeepEveryLifecycleGuarantee) {
  RunResult r = RunScenario(2024);
  const Checks& c = r.checks;
  EXPECT_TRUE(c.violations.empty()) << ::testing::PrintToString(c.violations);
  // The run really exercised what it checks.
  EXPECT_GT(r.objects.size(), 60u);
  // These lower limits keep the test from passing on a run where little was destroyed, queued or
  // resumed.
  EXPECT_GT(c.midFrameDestroys, 10);
  EXPECT_GT(r.emptyAfterRun, 20u);
  EXPECT_GT(c.callsWhileQueued, 10);
  EXPECT_GT(c.sequenceSteps, 50);
  EXPECT_GT(c.pulses, 50);
  EXPECT_GT(c.starts, 40);
  // After teardown every component that woke was destroyed exactly once, and nothing else.
  EXPECT_EQ(c.awoken, c.destroyed);
  for (auto& o : r.objects) EXPECT_FALSE(o.object) << o.name;
}

TEST(HeadlessRun, SameSeedRunsTheSameFrames) {
  // The third run, with another seed, shows that the trace depends on the seed; otherwise two
  // equal traces would prove little.
  RunResult a = RunScenario(99), b = RunScenario(99), other = RunScenario(100);
  EXPECT_EQ(a.checks.trace, b.checks.trace);
  EXPECT_NE(a.checks.trace, other.checks.trace);
}

}  // namespace
}  // namespace enginetest
