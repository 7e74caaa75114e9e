// Whole game dolls, standing and then piled, against the same bodies and joints stepped as
// raw Box2D. The dolls come from the game's template with every component running (parts,
// Balance controllers, drag components, the ragdoll's own upkeep); each frame is one physics
// step of 1/50 s, so a frame of the game compares with one raw step. The raw copy is taken from
// the game's own world, so shapes, masses, anchors and limits are the same; neither world lets
// bodies sleep while timed, so both step every body (the game's own frames are no slower).
//
// Counters: game_ms and raw_ms per frame, and ratio (game / raw), for a crowd of dolls standing
// side by side (BM_Dolls/standing) and for the same crowd gone limp and pushed over into a heap
// (BM_Dolls/piled), whose raw copy is taken from the heap.
//
// BM_Bleeding: fifty dolls standing on the arena's floor (with its blood splats every half
// unit) are torn apart in one frame, every part bursting into remnants and blood, and the
// mess is run for 300 frames. Counters: frame_ms (mean over the tearing frame and the 300 after), worst_ms,
// settled_ms (mean of the last 100), peak_particles (blood in the air at once) and remnants.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <memory>
#include <vector>

#include "GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/level/Ground.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/Ragdoll2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 25;
constexpr int kPileFrames = 200;
constexpr int kTimedFrames = 100;

engine::ContentDatabase& Content() {
  static engine::ContentDatabase* db = [] {
    engine::LogCapture quiet;
    auto* d = new engine::ContentDatabase();
    d->LoadDirectory(settings::kContentDir);
    return d;
  }();
  return *db;
}

// Where the i-th doll stands: close enough to its neighbours that a crowd gone limp falls
// onto itself in a heap.
engine::Vec3 Spot(int i) { return {i * 1.0f - 100, 0.005f, 0}; }

struct GameCrowd {
  engine::Scene scene;
  engine::GameLoop loop{scene};
  engine::Physics2D* physics = nullptr;

  // On the game's own ground pieces when `groundId` is given (their splats take the blood),
  // else on a bare floor.
  explicit GameCrowd(int n, const char* groundId = nullptr) {
    scene.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
    physics = &engine::Physics2D::Of(scene);
    scene.BeginBatch();
    engine::GameObject* managers = scene.CreateObject("Managers");
    engine::GameObject* soundObject = scene.CreateObject("SoundManager", &managers->transform());
    auto* sound = soundObject->AddComponent<game::SoundManager>();
    sound->ragdollsAudioSource = scene.CreateObject("Ragdolls", &soundObject->transform())->AddComponent<engine::AudioSource>();
    sound->impactsAudioSource = scene.CreateObject("Impacts", &soundObject->transform())->AddComponent<engine::AudioSource>();
    auto* spawn = scene.CreateObject("SpawnManager", &managers->transform())->AddComponent<game::SpawnManager>();
    spawn->spawnedContainer = scene.CreateObject("Spawned");
    scene.CreateObject("GameManager", &managers->transform())->AddComponent<game::GameManager>();
    scene.EndBatch({managers});
    if (groundId) {
      // The arena floor (48 wide) stretched to 120, which carries the crowd with room to spare.
      // One piece, not two side by side: a remnant wedged into the seam between two boxes
      // stays pressed into both, and the heap it touches then never counts as settled.
      engine::GameObject* floor = Content().templates().InstantiateAt(groundId, nullptr, {Spot(0).x + 38, -1, 0});
      if (floor) floor->transform().SetLocalScale({2.5f, 1, 1});
    } else {
      engine::GameObject* floor = scene.CreateObject("Floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<engine::BoxCollider2D>()->SetSize({300, 1});
      floor->AddComponent<game::Ground>();
    }
    engine::LogCapture quiet;  // the dolls' deploy sounds have no source to play on here
    for (int i = 0; i < n; ++i) {
      engine::GameObject* o = Content().templates().InstantiateAt("dolls/ragdoll", nullptr, Spot(i));
      if (auto* r = o ? o->GetComponent<game::Ragdoll2D>() : nullptr) dolls.push_back(r);
    }
    physics->Flush();
  }
  // Every doll goes limp and the crowd falls over onto itself.
  void Collapse() {
    for (game::Ragdoll2D* r : dolls) {
      r->isBalanced = false;
      if (r->torso && r->torso->GetRb()) r->torso->GetRb()->AddForce({40, 0}, engine::ForceMode2D::Impulse);
    }
  }
  // Every part of every doll takes a blow far past its health, in one frame.
  void TearApart() {
    for (game::Ragdoll2D* r : dolls) {
      for (auto& h : r->bodyParts) {
        if (game::DestructibleBodyPart* p = h.Get(); p && p->IsActive()) {
          p->TakeImpactDemage(p->transform().position(), {0, 1, 0}, 1000);
        }
      }
    }
  }
  int Particles() {
    int n = 0;
    for (engine::ParticleSystem* ps : scene.FindObjectsOfType<engine::ParticleSystem>()) n += ps->particleCount();
    return n;
  }
  int Remnants() { return static_cast<int>(scene.FindObjectsOfType<game::BodyPartRemnant>().size()); }
  std::vector<game::Ragdoll2D*> dolls;
  void Frame() { loop.RunFrame(kStep); }
};

// The game world's bodies and joints, copied into a world of their own. Which pairs collide
// is decided as in the game: each copied pair is put to the game world's own filter (the
// dolls' ignored pairs, layers), which is asked only when a pair first overlaps; a crowd
// kept apart more than the game keeps it would make far fewer contacts and flatter the raw
// side.
struct RawCrowd {
  struct SameFilter : b2ContactFilter {
    b2ContactFilter* game = nullptr;
    std::unordered_map<b2Fixture*, b2Fixture*> original;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      auto ia = original.find(a), ib = original.find(b);
      if (!game || ia == original.end() || ib == original.end()) return b2ContactFilter::ShouldCollide(a, b);
      return game->ShouldCollide(ia->second, ib->second);
    }
  };
  SameFilter filter;
  b2World world{b2Vec2(0, -9.81f)};

  explicit RawCrowd(b2World& from) {
    world.SetGravity(from.GetGravity());
    filter.game = from.GetContactManager().m_contactFilter;
    world.SetContactFilter(&filter);
    std::vector<b2Body*> originals;
    std::unordered_map<b2Body*, int> index;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
      index[b] = static_cast<int>(originals.size());
      originals.push_back(b);
    }
    std::vector<b2Body*> copies;
    for (size_t i = 0; i < originals.size(); ++i) {
      b2Body* b = originals[i];
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.enabled = b->IsEnabled();
      def.bullet = b->IsBullet();
      b2Body* copy = world.CreateBody(&def);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        filter.original[copy->CreateFixture(&fd)] = f;
      }
      b2MassData md;
      b->GetMassData(&md);
      if (def.type == b2_dynamicBody) copy->SetMassData(&md);
      copies.push_back(copy);
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
      if (j->GetType() != e_revoluteJoint) continue;
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef jd;
      jd.bodyA = copies[index[r->GetBodyA()]];
      jd.bodyB = copies[index[r->GetBodyB()]];
      jd.localAnchorA = r->GetLocalAnchorA();
      jd.localAnchorB = r->GetLocalAnchorB();
      jd.referenceAngle = r->GetReferenceAngle();
      jd.enableLimit = r->IsLimitEnabled();
      jd.lowerAngle = r->GetLowerLimit();
      jd.upperAngle = r->GetUpperLimit();
      jd.enableMotor = r->IsMotorEnabled();
      jd.motorSpeed = r->GetMotorSpeed();
      jd.maxMotorTorque = r->GetMaxMotorTorque();
      world.CreateJoint(&jd);
    }
  }
  void Frame() { world.Step(kStep, 8, 3); }
};

template <class C>
double TimeFrames(C& c) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedFrames; ++i) c.Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTimedFrames;
}

void BM_Dolls(benchmark::State& state, bool piled) {
  int n = static_cast<int>(state.range(0));
  double gameTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    GameCrowd game(n);
    for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();
    if (piled) {
      // Timed once the heap has come down.
      game.Collapse();
      for (int i = 0; i < kPileFrames; ++i) game.Frame();
    }
    RawCrowd raw(game.physics->world());
    // Nothing sleeps in either, so both step every body: raw dolls without their controllers
    // would otherwise lie down and sleep while the game's keep standing.
    game.physics->world().SetAllowSleeping(false);
    raw.world.SetAllowSleeping(false);
    double g = TimeFrames(game);
    double r = TimeFrames(raw);
    gameTotal += g;
    rawTotal += r;
    state.SetIterationTime(g);
  }
  double iterations = static_cast<double>(state.iterations());
  state.counters["dolls"] = n;
  state.counters["game_ms"] = gameTotal / iterations * 1e3;
  state.counters["raw_ms"] = rawTotal / iterations * 1e3;
  state.counters["ratio"] = rawTotal > 0 ? gameTotal / rawTotal : 0;
}

constexpr int kBleedingFrames = 300;
// The last frames, once the mess has come to rest.
constexpr int kSettledFrames = 100;
// Body parts do not bleed in their first second.
constexpr int kBleedingWarmUpFrames = 60;

void BM_Bleeding(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  double total = 0, worst = 0, settled = 0;
  int peakParticles = 0, remnants = 0;
  engine::LogCapture quiet;  // dying dolls log their deaths
  for (auto _ : state) {
    GameCrowd game(n, "level/arena/floor");
    for (int i = 0; i < kBleedingWarmUpFrames; ++i) game.Frame();
    double timed = 0, settling = 0;
    for (int i = 0; i <= kBleedingFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      if (i == 0) game.TearApart();
      game.Frame();
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      timed += t;
      if (i > kBleedingFrames - kSettledFrames) settling += t;
      worst = std::max(worst, t);
      state.PauseTiming();
      peakParticles = std::max(peakParticles, game.Particles());
      if (i == 0) remnants = game.Remnants();
      state.ResumeTiming();
    }
    total += timed / (kBleedingFrames + 1);
    settled += settling / kSettledFrames;
    state.SetIterationTime(timed / (kBleedingFrames + 1));
  }
  state.counters["dolls"] = n;
  state.counters["frame_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["settled_ms"] = settled / static_cast<double>(state.iterations()) * 1e3;
  state.counters["peak_particles"] = peakParticles;
  state.counters["remnants"] = remnants;
}

BENCHMARK(BM_Bleeding)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_Dolls, standing, false)
    ->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Dolls, piled, true)
    ->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
