/*
 * Runs particle systems through the game loop in fixed steps and checks emission, life cycle and
 * collisions. MakeSystem and FallingDrops build systems with little or no randomness, so counts
 * and positions can be worked out in advance. On a hit the engine calls OnParticleCollision on
 * both the emitter's object and the object that was hit; listeners note the calls, and collectors
 * ask the system for the hit points during the call. Collisions are answered by a
 * ParticleCollisionWorld added to the scene, or by the scene's physics where none was added. The
 * last test runs the same spray both ways and demands identical hits.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleCollisionWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PhysicsParticleCollision.h"

namespace {

using engine::ParticleSystem;

// A ground plane at y = 0 across the world, on one layer.
class FlatGround : public engine::ParticleCollisionWorld {
 public:
  engine::GameObject* ground = nullptr;
  int layer = 8;
  bool LineCast(engine::Vec2 a, engine::Vec2 b, engine::LayerMask mask, engine::ParticleHit& hit) override {
    // Only a downward crossing counts: a step starting at y = 0 and going below is a hit, while
    // one ending exactly at 0 is left for the next step. This also keeps a.y - b.y above zero for
    // the division that follows.
    if (!mask.Contains(layer) || !(a.y >= 0 && b.y < 0)) return false;
    // The share of the step covered before the ground: from y = 1 to y = -3 it is 1 / 4, so the
    // hit's x is a quarter of the way from a to b.
    float t = a.y / (a.y - b.y);
    hit.point = {a.x + (b.x - a.x) * t, 0};
    hit.normal = {0, 1};
    hit.object = ground;
    return true;
  }
};

// Records what the engine tells an object about particle hits.
class HitListener : public engine::Component {
 public:
  // Plain pointers in the order of the calls, good only while those objects exist.
  std::vector<engine::GameObject*> others;
  void OnParticleCollision(engine::GameObject& other) override { others.push_back(&other); }
};

class ParticleSystemTest : public ::testing::Test {
 protected:
  // With no rate, particles come only from bursts or Emit unless a test sets one. Five seconds of
  // life outlasts the runs that count survivors, so a drop in the count there does not come from
  // age.
  ParticleSystem* MakeSystem() {
    engine::GameObject* o = scene.CreateObject("effect");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startLifetime = 5;
    return ps;
  }
  // `count` drops let fall at once from (1, 3), dying on their first hit with layer 9.
  ParticleSystem* FallingDrops(float count) {
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->transform().SetPosition({1, 3, 0});
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->gravityModifier = 1;
    ps->collisionEnabled = true;
    // A mask has one bit per layer, so this lets the drops meet layer 9 and nothing else.
    ps->collidesWith = engine::LayerMask(1u << 9);
    // One hit takes the whole life, so a drop can report at most one collision and event counts
    // can be compared with the number of drops.
    ps->lifetimeLoss = 1;
    ps->bursts = {{0, count}};
    return ps;
  }
  // Declared before the loop, which is built from it; members are constructed in this order.
  engine::Scene scene;
  engine::GameLoop loop{scene};
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAtItsTime) {
  ParticleSystem* ps = MakeSystem();
  // Keeps the system still until Play, so its clock starts only after the bursts and duration are
  // set.
  ps->playOnAwake = false;
  ps->bursts = {{0, 5}, {0.5f, 20}};
  ps->duration = 2;
  ps->Play();
  loop.RunFrames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  loop.RunFrames(3, 0.1f);  // 0.4 s
  EXPECT_EQ(ps->particleCount(), 5);
  // A burst fires in the frame whose step reaches its time, here the fifth step of 0.1 s, and not
  // one frame later: 5 + 20 = 25.
  loop.RunFrames(1, 0.1f);  // 0.5 s
  EXPECT_EQ(ps->particleCount(), 25);
  loop.RunFrames(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 25);  // not looping: each burst once
}

TEST_F(ParticleSystemTest, BurstsCanBeReadAndRewritten) {
  ParticleSystem* ps = MakeSystem();
  ps->playOnAwake = false;
  ps->bursts = {{0.1f, 4}};
  // What the blood effect does: time and count scaled by the same multiplier.
  for (int i = 0; i < ps->burstCount(); ++i) {
    engine::ParticleBurst b = ps->GetBurst(i);
    // b is a copy, so the scaled burst has to be written back. Time 0.1 becomes 0.5 and count 4
    // becomes 20, which is why four frames show nothing and the fifth shows all twenty.
    ps->SetBurst(i, engine::ParticleBurst(b.time * 5, b.count * 5));
  }
  EXPECT_FLOAT_EQ(ps->GetBurst(0).time, 0.5f);
  ps->Play();
  loop.RunFrames(4, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  loop.RunFrames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEmissionFollowsTheRateAndStopEnds) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = true;
  ps->duration = 1;
  ps->bursts = {{0, 3}};
  ps->rateOverTime = 10;
  loop.RunFrames(100, 0.02f);  // two seconds: bursts at 0 and 1, twenty from the rate
  // Nothing dies within these two seconds, so the living count is everything emitted. One particle
  // of slack allows for rounding at the end of the rate's last interval.
  EXPECT_NEAR(ps->particleCount(), 3 * 2 + 20, 1);
  EXPECT_TRUE(ps->isPlaying());
  // A plain Stop ends emission and leaves the living particles alone; clearing them takes the
  // behaviour passed further down.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  int left = ps->particleCount();
  loop.RunFrames(10, 0.02f);
  EXPECT_EQ(ps->particleCount(), left);  // no more emitted, the living fly on
  ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, FinishedSystemStopsAndItsStopActionDestroysTheObject) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {{0, 3}};
  ps->startLifetime = 0.5f;
  ps->duration = 0.2f;
  ps->stopAction = engine::ParticleStopAction::Destroy;
  // The handle turns false once its object is destroyed, so it can be tested when ps no longer
  // points to anything.
  engine::Handle<engine::GameObject> obj(&ps->gameObject());
  loop.RunFrames(1, 0.1f);
  EXPECT_TRUE(ps->isPlaying());
  // 0.7 s in all: emission ends at 0.2 and the particles, born at 0, die at 0.5. The stop action
  // has to wait for both.
  loop.RunFrames(6, 0.1f);
  EXPECT_FALSE(obj);
}

TEST_F(ParticleSystemTest, ConeAimsAlongTheObjectsUpAxisInWorldSpace) {
  ParticleSystem* ps = MakeSystem();
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->shapeAngle = 0;
  ps->shapeRadius = 0;
  ps->startSpeed = 2;
  ps->transform().SetPosition({1, 1, 0});
  // Turning up by -90 degrees gives (1, 0), so a speed of 2 becomes the velocity (2, 0). With zero
  // angle and radius nothing random is left in direction or place.
  ps->transform().SetEulerAngles({0, 0, -90});  // up turns to the right
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_NEAR(ps->particles()[0].velocity.x, 2, 1e-4f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, 0, 1e-4f);
  EXPECT_NEAR(ps->particles()[0].position.x, 1, 1e-4f);
  // World particles stay where they are when the emitter moves away.
  ps->transform().SetPosition({10, 10, 0});
  EXPECT_NEAR(ps->particles()[0].position.x, 1, 1e-4f);
}

TEST_F(ParticleSystemTest, CollisionsWithTheGroundLayerRaiseTheCallWithPointsOnTheGround) {
  // The scene owns the system; the pointer is kept only to name the ground object that LineCast
  // reports.
  auto* world = scene.AddSystem(std::make_unique<FlatGround>());
  world->ground = scene.CreateObject("ground");
  auto* groundEar = world->ground->AddComponent<HitListener>();
  ParticleSystem* ps = MakeSystem();
  auto* ownEar = ps->gameObject().AddComponent<HitListener>();
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->transform().SetPosition({2, 1, 0});
  ps->shape = engine::ParticleShape::Circle;
  ps->shapeRadius = 0.2f;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->collisionEnabled = true;
  ps->lifetimeLoss = 1;  // a drop that lands is gone
  ps->bursts = {{0, 10}};

  std::vector<engine::ParticleCollisionEvent> events;
  // Reads the hit points from inside the callback, as game code would, and keeps them for the
  // checks after the run.
  struct Collector : engine::Component {
    ParticleSystem* ps = nullptr;
    std::vector<engine::ParticleCollisionEvent>* out = nullptr;
    void OnParticleCollision(engine::GameObject& other) override { ps->GetCollisionEvents(other, *out); }
  };
  auto* collector = ps->gameObject().AddComponent<Collector>();
  collector->ps = ps;
  collector->out = &events;

  loop.RunFrames(120, 1.0f / 60);
  ASSERT_EQ(events.size(), 10u);
  for (auto& e : events) {
    EXPECT_NEAR(e.intersection.y, 0, 1e-4f);
    // Drops start within 0.2 of x = 2 and fall straight down, so they land within that distance,
    // with 0.01 to spare.
    EXPECT_NEAR(e.intersection.x, 2, 0.21f);
    EXPECT_FLOAT_EQ(e.normal.y, 1);
    // The reported velocity is the one the drop arrived with, still pointing down.
    EXPECT_LT(e.velocity.y, 0);
  }
  EXPECT_EQ(ps->particleCount(), 0);
  // Each side is told about the other: the emitter hears of the ground, and the ground hears of
  // the emitter.
  ASSERT_FALSE(ownEar->others.empty());
  EXPECT_EQ(ownEar->others[0], world->ground);
  EXPECT_EQ(groundEar->others[0], &ps->gameObject());

  // Layers outside the mask are passed through.
  events.clear();
  // All layers except 8, the one FlatGround stands on, so its LineCast refuses at the mask before
  // looking at the positions.
  ps->collidesWith = engine::LayerMask(~(1u << 8));
  ps->Stop();
  ps->Play();
  loop.RunFrames(120, 1.0f / 60);
  EXPECT_TRUE(events.empty());
}

TEST_F(ParticleSystemTest, DropsLandOnThePhysicsGroundThroughTriggersAndOtherLayers) {
  // The result is not used; the call is there to give the scene its physics. No
  // ParticleCollisionWorld is added, so the drops have to find the colliders through it.
  engine::Physics2D::Of(scene);
  auto makeBox = [&](const char* name, int layer, engine::Vec3 at, bool trigger) {
    engine::GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize({20, 1});
    if (trigger) box->SetIsTrigger(true);
    return o;
  };
  // One unit high and centred at -0.5, so its top is at y = 0. The sensor fills y from 1 to 2 and
  // the shelf from 0 to 1, both in the path of drops falling from (1, 3). A drop stopped by either
  // would report y = 2 or y = 1 instead of 0.
  engine::GameObject* ground = makeBox("ground", 9, {0, -0.5f, 0}, false);
  makeBox("sensor", 9, {0, 1.5f, 0}, true);
  makeBox("shelf", 3, {0, 0.5f, 0}, false);  // a solid on a layer the drops ignore
  auto* ear = ground->AddComponent<HitListener>();

  ParticleSystem* ps = FallingDrops(6);
  std::vector<engine::ParticleCollisionEvent> events;
  struct Collector : engine::Component {
    ParticleSystem* ps = nullptr;
    std::vector<engine::ParticleCollisionEvent>* out = nullptr;
    void OnParticleCollision(engine::GameObject& other) override { ps->GetCollisionEvents(other, *out); }
  };
  auto* collector = ps->gameObject().AddComponent<Collector>();
  collector->ps = ps;
  collector->out = &events;

  loop.RunFrames(120, 1.0f / 60);
  ASSERT_EQ(events.size(), 6u);
  for (auto& e : events) {
    EXPECT_NEAR(e.intersection.x, 1, 1e-3f);
    EXPECT_NEAR(e.intersection.y, 0, 1e-3f);
    EXPECT_NEAR(e.normal.y, 1, 1e-3f);
  }
  EXPECT_FALSE(ear->others.empty());
}

// A drop born inside a solid (the body that bleeds) leaves it and lands on what lies below.
TEST_F(ParticleSystemTest, DropsBornInsideASolidLeaveItAndLandBelow) {
  engine::Physics2D::Of(scene);
  auto makeBox = [&](const char* name, engine::Vec3 at, engine::Vec2 size) {
    engine::GameObject* o = scene.CreateObject(name);
    // Body and ground share the layer the drops collide with, so the mask is not what lets them
    // out of the body.
    o->SetLayer(9);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
  };
  engine::GameObject* ground = makeBox("ground", {0, -0.5f, 0}, {20, 1});
  // Spans x from 0.5 to 1.5 and y from 2.5 to 3.5, with the drops born at its centre.
  engine::GameObject* body = makeBox("body", {1, 3, 0}, {1, 1});
  auto* groundEar = ground->AddComponent<HitListener>();
  auto* bodyEar = body->AddComponent<HitListener>();

  ParticleSystem* ps = FallingDrops(4);
  loop.RunFrames(120, 1.0f / 60);
  EXPECT_TRUE(bodyEar->others.empty());
  EXPECT_FALSE(groundEar->others.empty());
  EXPECT_EQ(ps->particleCount(), 0);
}

// Each drop asks the physics on its own, one ray per drop and frame, as the host once did.
class RayPerDrop : public engine::ParticleCollisionWorld {
 public:
  // Holds the physics by reference, so it must not be used after the scene that physics belongs to
  // is gone.
  explicit RayPerDrop(engine::Physics2D& physics) : physics_(physics) {}
  bool LineCast(engine::Vec2 a, engine::Vec2 b, engine::LayerMask mask, engine::ParticleHit& hit) override {
    return engine::PhysicsLineCast(physics_, a, b, mask, hit);
  }

 private:
  engine::Physics2D& physics_;
};

// A spray bouncing for three seconds among ground, a cup, turned boxes, balls falling through
// it, a trigger and solids on a layer it ignores meets the same things at the same points,
// frame by frame, whether the system gathers the solids near its drops once a frame or each
// drop casts its own ray.
TEST_F(ParticleSystemTest, DropsAmongManyCollidersMeetTheSameAsWithOneRayPerDrop) {
  struct Met {
    int frame;
    std::string object;
    engine::Vec3 point, normal, velocity;
    // Compares every field exactly, floats included, so both runs must do the same arithmetic and
    // not merely come close.
    bool operator==(const Met&) const = default;
  };
  // Builds the whole scene afresh, with its own scene and loop hiding the fixture's, so the two
  // runs share no objects.
  auto run = [](bool rayPerDrop, int& endCount) {
    engine::Scene scene;
    engine::GameLoop loop{scene};
    engine::Physics2D& physics = engine::Physics2D::Of(scene);
    // The only difference between the two runs. Anything else that depended on rayPerDrop would
    // make the comparison meaningless.
    if (rayPerDrop) scene.AddSystem(std::make_unique<RayPerDrop>(physics));
    auto place = [&](const std::string& name, engine::Vec2 at, float angle, int layer) {
      engine::GameObject* o = scene.CreateObject(name);
      o->SetLayer(layer);
      o->transform().SetPosition(engine::Vec3(at));
      o->transform().SetEulerAngles({0, 0, angle});
      return o;
    };
    place("ground", {0, -0.5f}, 0, 9)->AddComponent<engine::BoxCollider2D>()->SetSize({30, 1});
    // A U shape with walls and floor 0.4 thick and an opening 0.8 wide, tilted by 10 degrees.
    // Being concave, it lets drops fall in and bounce between its inner walls.
    place("cup", {0.5f, 0.8f}, 10, 9)->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{-0.8f, -0.6f}, {0.8f, -0.6f}, {0.8f, 0.6f}, {0.4f, 0.6f}, {0.4f, -0.2f}, {-0.4f, -0.2f}, {-0.4f, 0.6f}, {-0.8f, 0.6f}});
    for (int i = 0; i < 8; ++i) {
      float x = -3.5f + static_cast<float>(i);
      // Steps differ in height and angle: step 4 is at x = 0.5 and y = 0.2 + 0.3 * 1 = 0.5, turned
      // by 100 degrees.
      place("step" + std::to_string(i), {x, 0.2f + 0.3f * static_cast<float>(i % 3)}, 25.0f * static_cast<float>(i), 9)
          ->AddComponent<engine::BoxCollider2D>()
          ->SetSize({0.6f, 0.3f});
      engine::GameObject* ball = place("ball" + std::to_string(i), {x + 0.4f, 4.0f + 0.5f * static_cast<float>(i)}, 0, 9);
      // The body makes the balls fall, so solids gathered near the drops in one frame are out of
      // place in the next.
      ball->AddComponent<engine::Rigidbody2D>();
      ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    }
    place("ignored", {-1, 1.5f}, 0, 3)->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.2f});
    auto* sensor = place("sensor", {1.5f, 1.5f}, 0, 9)->AddComponent<engine::BoxCollider2D>();
    sensor->SetSize({1.5f, 1.5f});
    sensor->SetIsTrigger(true);

    // The generator is global, so it is set to the same seed in each run before the emitter
    // exists. One extra draw in either run would shift all the random values after it.
    engine::Random::Global().Seed(11);
    engine::GameObject* emitter = place("spray", {0, 3}, 0, 0);
    auto* ps = emitter->AddComponent<ParticleSystem>();
    ps->simulationSpace = engine::SimulationSpace::World;
    ps->shape = engine::ParticleShape::Circle;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {2, 6};
    ps->startLifetime = {1.5f, 2.5f};
    ps->looping = true;
    ps->rateOverTime = 150;
    ps->bursts = {{0, 200}};
    ps->gravityModifier = 1;
    ps->collisionEnabled = true;
    ps->collidesWith = engine::LayerMask(1u << 9);
    ps->bounce = 0.4f;
    ps->dampen = 0.1f;
    // A small loss per hit lets a drop bounce many times, so an early difference would carry on
    // into later hits.
    ps->lifetimeLoss = 0.05f;
    std::vector<Met> met;
    int frame = 0;
    struct Collector : engine::Component {
      ParticleSystem* ps = nullptr;
      std::vector<Met>* out = nullptr;
      int* frame = nullptr;
      void OnParticleCollision(engine::GameObject& other) override {
        std::vector<engine::ParticleCollisionEvent> events;
        ps->GetCollisionEvents(other, events);
        // Stores the object's name and not its address: the two runs have different objects, and
        // the records outlive the scene.
        for (auto& e : events) out->push_back({*frame, other.name(), e.intersection, e.normal, e.velocity});
      }
    };
    auto* collector = emitter->AddComponent<Collector>();
    collector->ps = ps;
    collector->out = &met;
    collector->frame = &frame;
    // Counts with the outer variable because the collector reads it through a pointer; a new loop
    // variable here would leave every record at frame 0.
    for (frame = 0; frame < 150; ++frame) loop.RunFrame(0.02f);
    endCount = ps->particleCount();
    return met;
  };
  int gatheredCount = 0, perDropCount = 0;
  std::vector<Met> gathered = run(false, gatheredCount);
  std::vector<Met> perDrop = run(true, perDropCount);
  // Makes sure the comparison rests on plenty of hits, since two empty lists would also be equal.
  ASSERT_GT(perDrop.size(), 1000u);
  EXPECT_EQ(gatheredCount, perDropCount);
  // Must stop the test on a mismatch, because the search below uses one index for both lists.
  ASSERT_EQ(gathered.size(), perDrop.size());
  size_t firstDifferent = 0;
  while (firstDifferent < gathered.size() && gathered[firstDifferent] == perDrop[firstDifferent]) ++firstDifferent;
  // When all records match, the index equals the size and points past the end. The message is put
  // together only on failure, so the element is read only when it exists.
  EXPECT_EQ(firstDifferent, gathered.size()) << "first differs in frame " << gathered[firstDifferent].frame << " on "
                                             << gathered[firstDifferent].object;
  // Checks that the spray really met each kind of solid, and that neither the ignored layer nor
  // the trigger was hit. One list is enough, as the two are equal.
  std::set<std::string> objects;
  for (const Met& m : perDrop) objects.insert(m.object);
  EXPECT_TRUE(objects.count("ground") && objects.count("cup") && objects.count("step0") && objects.count("ball0"));
  EXPECT_FALSE(objects.count("ignored") || objects.count("sensor"));
}

}  // namespace
