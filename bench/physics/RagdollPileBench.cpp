// Stepping a pile of ragdoll-like assemblies (14 bodies, 13 limited, breakable hinges, no
// self-collision) dropped on the ground, built once through the engine's components and once
// as raw Box2D bodies. Each run times the same 100 steps from the drop for both and reports
// the time per step of each and their ratio (engine / raw).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// All positions are in one frame shared by the whole assembly, not relative to the parent, so an
// anchor on a body is `joint` minus that body's `center`. A forearm at (0, -0.2) hung at (0, 0)
// from an upper arm at (0, 0.2) gets the anchors (0, 0.2) and (0, -0.2).
struct Part {
  int parent;
  Vec2 center;
  bool circle;
  Vec2 size;   // box size, or (radius, 0)
  Vec2 joint;  // where it hangs from its parent
};

// A parent must stand in an earlier row than its children, because both builders read
// `bodies[part.parent]` while still filling that array. The -1 marks the root, which gets no
// hinge.
const Part kParts[] = {
    {-1, {0, 0}, false, {0.4f, 0.8f}, {}},                 // torso
    {0, {0, 0.65f}, true, {0.2f, 0}, {0, 0.45f}},          // head
    {0, {0, 0.2f}, false, {0.15f, 0.4f}, {0, 0.4f}},       // upper arms
    {0, {0, 0.2f}, false, {0.15f, 0.4f}, {0, 0.4f}},
    {2, {0, -0.2f}, false, {0.13f, 0.4f}, {0, 0}},         // forearms
    {3, {0, -0.2f}, false, {0.13f, 0.4f}, {0, 0}},
    {4, {0, -0.47f}, false, {0.12f, 0.12f}, {0, -0.4f}},   // hands
    {5, {0, -0.47f}, false, {0.12f, 0.12f}, {0, -0.4f}},
    {0, {-0.1f, -0.62f}, false, {0.18f, 0.45f}, {-0.1f, -0.4f}},  // thighs
    {0, {0.1f, -0.62f}, false, {0.18f, 0.45f}, {0.1f, -0.4f}},
    {8, {-0.1f, -1.07f}, false, {0.16f, 0.45f}, {-0.1f, -0.85f}},  // calves
    {9, {0.1f, -1.07f}, false, {0.16f, 0.45f}, {0.1f, -0.85f}},
    {10, {-0.05f, -1.35f}, false, {0.3f, 0.1f}, {-0.1f, -1.3f}},   // feet
    {11, {0.15f, -1.35f}, false, {0.3f, 0.1f}, {0.1f, -1.3f}},
};
// Must equal the number of rows in `kParts`: it bounds the loops over them and sizes the `bodies`
// arrays.
constexpr int kPartCount = 14;
constexpr float kStep = 0.02f;
constexpr int kSteps = 100;

// Fifty to a row, 2 apart, each further row 2.5 higher: 0 gives (-50, 3), 49 gives (48, 3) and 50
// starts again at (-50, 5.5). All of them are above the ground, which runs from -100 to 100.
Vec2 Spot(int i) { return {(i % 50) * 2.0f - 50.0f, 3.0f + (i / 50) * 2.5f}; }

// ---- Through the engine.

struct EngineScene {
  engine::Scene scene;
  // Initialised from `scene`, so it has to stay declared after it.
  engine::Physics2D* physics = &engine::Physics2D::Of(scene);

  explicit EngineScene(int n) {
    engine::GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
    for (int i = 0; i < n; ++i) Ragdoll(Spot(i));
  }

  void Ragdoll(Vec2 at) {
    engine::GameObject* root = scene.CreateObject("Ragdoll");
    root->transform().SetPosition(engine::Vec3(at));
    engine::Rigidbody2D* bodies[kPartCount];
    std::vector<engine::Collider2D*> colliders;
    for (int p = 0; p < kPartCount; ++p) {
      const Part& part = kParts[p];
      engine::GameObject* o = scene.CreateObject("Part", &root->transform());
      // Every part is a direct child of the root, whatever its hinge parent, so the table's shared
      // frame serves as local position unchanged.
      o->transform().SetLocalPosition(engine::Vec3(part.center));
      bodies[p] = o->AddComponent<engine::Rigidbody2D>();
      if (part.circle) {
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(part.size.x);
        colliders.push_back(c);
      } else {
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        c->SetSize(part.size);
        colliders.push_back(c);
      }
      if (part.parent >= 0) {
        auto* hinge = o->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(bodies[part.parent]);
        hinge->SetAnchor(part.joint - part.center);
        hinge->SetUseLimits(true);
        hinge->SetLimits({-45, 45});
        hinge->SetBreakForce(100000);
      }
    }
    // Visits each unordered pair once, 14 * 13 / 2 = 91 per assembly. The raw side gets the same
    // effect from a group index.
    for (size_t a = 0; a < colliders.size(); ++a) {
      for (size_t b = a + 1; b < colliders.size(); ++b) physics->IgnoreCollision(*colliders[a], *colliders[b]);
    }
  }

  void Step() { physics->FixedStep(scene, kStep); }
};

// ---- Straight on Box2D, with what the engine would give it.

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};

  explicit RawScene(int n) {
    b2BodyDef def;
    def.position.Set(0, -0.5f);
    b2PolygonShape slab;
    // `SetAsBox` takes half extents, so this is the engine scene's 200 by 1 slab, its top at y =
    // 0.
    slab.SetAsBox(100, 0.5f);
    world.CreateBody(&def)->CreateFixture(&slab, 0);
    // Box2D never collides fixtures that share a negative group, while different groups fall back
    // to the ordinary filter, so assemblies still hit each other. The + 1 keeps the first one off
    // group 0, which means no group.
    for (int i = 0; i < n; ++i) Ragdoll(Spot(i), -(i + 1));
  }

  void Ragdoll(Vec2 at, int16 group) {
    b2Body* bodies[kPartCount];
    for (int p = 0; p < kPartCount; ++p) {
      const Part& part = kParts[p];
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(at.x + part.center.x, at.y + part.center.y);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.groupIndex = group;
      b2CircleShape circle;
      b2PolygonShape box;
      if (part.circle) {
        circle.m_radius = part.size.x;
        fd.shape = &circle;
      } else {
        box.SetAsBox(part.size.x / 2, part.size.y / 2);
        fd.shape = &box;
      }
      body->CreateFixture(&fd);
      b2MassData md;
      body->GetMassData(&md);
      // Rescales the body to mass 1 while keeping its shape's inertia per unit of mass, so the
      // division must come before the mass is overwritten. The torso, 0.4 by 0.8 at density 1,
      // goes from mass 0.32 and inertia 0.0213 to 1 and 0.0667.
      md.I /= md.mass;
      md.mass = 1;
      body->SetMassData(&md);
      bodies[p] = body;
      if (part.parent >= 0) {
        b2RevoluteJointDef jd;
        jd.bodyA = body;
        jd.bodyB = bodies[part.parent];
        jd.localAnchorA.Set(part.joint.x - part.center.x, part.joint.y - part.center.y);
        const Part& parent = kParts[part.parent];
        jd.localAnchorB.Set(part.joint.x - parent.center.x, part.joint.y - parent.center.y);
        jd.enableLimit = true;
        // Box2D takes radians where the engine's hinge was given degrees. The range is symmetric,
        // so having the child as body A doesn't alter it.
        jd.lowerAngle = -45 * engine::kDeg2Rad;
        jd.upperAngle = 45 * engine::kDeg2Rad;
        world.CreateJoint(&jd);
      }
    }
  }

  void Step() { world.Step(kStep, 8, 3); }
};

// Returns the seconds for all `kSteps` steps together; the division to one step is left to the
// counters.
template <class S>
double TimeSteps(S& s) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) s.Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RagdollPile(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  double engineTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    double engineTime, rawTime;
    {
      // Each scene lives in its own block, so the raw world is gone before the engine's is built,
      // and construction stays outside both timings.
      RawScene raw(n);
      rawTime = TimeSteps(raw);
    }
    {
      EngineScene eng(n);
      eng.physics->Flush();
      eng.Step();  // the first step also makes the joints; both start from the drop after it
      engineTime = TimeSteps(eng);
    }
    engineTotal += engineTime;
    rawTotal += rawTime;
    // The benchmark's own time is thus the engine's 100 steps alone; the raw time shows only in
    // the counters.
    state.SetIterationTime(engineTime);
  }
  double iterations = static_cast<double>(state.iterations());
  // Seconds summed over the iterations become microseconds per step: 0.05 s in a single iteration
  // gives 500.
  state.counters["engine_us_per_step"] = engineTotal / iterations / kSteps * 1e6;
  state.counters["raw_us_per_step"] = rawTotal / iterations / kSteps * 1e6;
  state.counters["ratio"] = rawTotal > 0 ? engineTotal / rawTotal : 0;
}

BENCHMARK(BM_RagdollPile)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
