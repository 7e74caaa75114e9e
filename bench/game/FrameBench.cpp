// The whole frame of the real game, headless: the session as the executable runs it (its content,
// main scene, systems and interface), in each level, with dolls placed through the spawn
// container as the spawn manager places them.
//
// Each case runs frames of one physics step (1/50 s) and draws every frame twice: once through a
// device that only records what it is handed (copying vertices and indices, counting calls), and
// once through the offscreen software renderer at 1280 × 720, which rasterises on this core.
//
// BM_Frame/<level>/<dolls>/<phase>: phase "bleeding" times 150 frames while every part of every
// doll has been hit (blood bursts) and torsos bleed in a stream; "piled" times 100 frames after
// the same dolls went limp and came down in a heap; "panning" is "bleeding" with the view dragged
// back and forth all along, so nothing on screen stands still from one frame to the next. BM_Firing: the arena with ten dolls, a
// machine gun firing into them and a bomb going off among them every half second.
// BM_Refills: the arena filled with 100 bleeding dolls and cleared, eleven times; resident memory
// after the first fill against after the last. The headless session's audio backend notes every
// call it gets for tests to read (thousands of sounds a fill); that journal is emptied after
// each fill, as the log is, since the game in a window plays through a device and keeps none.
//
// Counters (means per frame):
//   physics_ms  Box2D's world step alone (its own profile)
//   update_ms   the rest of the frame without drawing: the game's components, the host's upkeep
//   build_ms    making the draw list: finding, sorting and batching renderers, their vertices
//   submit_ms   handing the draw list to a device that only records it
//   raster_ms   the software renderer's extra time over the recording device, 1280 × 720
//   sw_draw_ms  the whole frame's drawing through the software renderer (build, submit, raster)
//   cpu_ratio   (physics + update + build + submit) / physics
//   calls, switches (texture changes between calls), sprites (renderers drawn), per_call
//   (quads handed over per draw call), particles (live), peak_rss_mb (the process so far)
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameSettings.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameSession.h"
#include "game/level/Explosive.h"
#include "game/core/ContentRecords.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/BodyPartKinds.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Weapon.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 50;
constexpr int kBleedingFrames = 100;
constexpr int kPileFrames = 150;
constexpr int kPiledFrames = 60;
constexpr int kHitEveryFrames = 50;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

size_t StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  size_t n = std::string(field).size();
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0) return std::stoul(line.substr(n));
  }
  return 0;
}

// Stands in front of a device: passes every call on, timing it and counting draw calls, quads
// and changes of texture. Over nothing, it only copies what it is handed, as a device would
// before drawing it.
class MeteredDevice : public engine::IRenderer {
 public:
  explicit MeteredDevice(engine::IRenderer* inner = nullptr) : inner_(inner) {}

  engine::ScreenSize outputSize() const override {
    return inner_ ? inner_->outputSize() : engine::ScreenSize{kWidth, kHeight};
  }
  void Clear(engine::Color c) override {
    auto t = Clock::now();
    if (inner_) inner_->Clear(c);
    seconds += Seconds(t);
  }
  void DrawTriangles(const std::shared_ptr<const engine::Image>& texture, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices, engine::BlendMode blend) override {
    auto t = Clock::now();
    ++calls;
    quads += static_cast<int>(indices.size() / 6);
    if (calls == 1 || texture.get() != lastTexture_) ++switches;
    lastTexture_ = texture.get();
    if (inner_) {
      inner_->DrawTriangles(texture, vertices, indices, blend);
    } else {
      recordedVertices_.insert(recordedVertices_.end(), vertices.begin(), vertices.end());
      recordedIndices_.insert(recordedIndices_.end(), indices.begin(), indices.end());
    }
    seconds += Seconds(t);
  }
  void BeginBlurLayer() override {
    if (inner_) inner_->BeginBlurLayer();
  }
  void EndBlurLayer(float radius) override {
    auto t = Clock::now();
    if (inner_) inner_->EndBlurLayer(radius);
    seconds += Seconds(t);
  }
  bool ReadPixels(engine::Image& out) override { return inner_ ? inner_->ReadPixels(out) : false; }
  void Present() override {
    auto t = Clock::now();
    if (inner_) inner_->Present();
    recordedVertices_.clear();
    recordedIndices_.clear();
    seconds += Seconds(t);
  }

  void Reset() {
    seconds = 0;
    calls = quads = switches = 0;
    lastTexture_ = nullptr;
  }
  double seconds = 0;  // inside the device
  int calls = 0;
  int quads = 0;
  int switches = 0;

 private:
  engine::IRenderer* inner_;
  const engine::Image* lastTexture_ = nullptr;
  std::vector<engine::Vertex> recordedVertices_;
  std::vector<int> recordedIndices_;
};

struct Totals {
  int frames = 0;
  double physics = 0, update = 0, build = 0, submit = 0, raster = 0, swDraw = 0;
  double calls = 0, switches = 0, sprites = 0, quads = 0, particles = 0;

  void Report(benchmark::State& state) const {
    double n = frames > 0 ? frames : 1;
    auto ms = [&](double s) { return s / n * 1e3; };
    state.counters["physics_ms"] = ms(physics);
    state.counters["update_ms"] = ms(update);
    state.counters["build_ms"] = ms(build);
    state.counters["submit_ms"] = ms(submit);
    state.counters["raster_ms"] = ms(raster);
    state.counters["sw_draw_ms"] = ms(swDraw);
    state.counters["cpu_ratio"] = physics > 0 ? (physics + update + build + submit) / physics : 0;
    state.counters["calls"] = calls / n;
    state.counters["switches"] = switches / n;
    state.counters["sprites"] = sprites / n;
    state.counters["per_call"] = calls > 0 ? quads / calls : 0;
    state.counters["particles"] = particles / n;
    state.counters["peak_rss_mb"] = static_cast<double>(StatusKb("VmHWM:")) / 1024;
    state.SetIterationTime(ms(physics + update + swDraw) / 1e3);
  }
};

// The game as the executable runs it, without window or sound device, in a data folder of its
// own and offline.
class FrameSession {
 public:
  FrameSession() : dir_(fs::temp_directory_path() / ("frame_bench_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetDataFolderForTests(dir_.string());
    engine::SetNetworkReachableForTests(false);
    software_ = engine::SdlRenderer::Offscreen(kWidth, kHeight);
    softwareMeter_ = std::make_unique<MeteredDevice>(software_.get());
    session_ = std::make_unique<game::GameSession>();
    session_->AddHeadlessSystems(software_.get());
    // Drawn by hand below, through each device in turn.
    session_->loop().SetRenderingEnabled(false);
    session_->ui()->SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    started_ = session_->Start();
    if (started_) session_->loop().RunFrames(2);
  }
  ~FrameSession() {
    session_.reset();
    engine::SetNetworkReachableForTests(std::nullopt);
    engine::SetDataFolderForTests("");
    fs::remove_all(dir_);
  }

  bool started() const { return started_; }
  const std::string& levelName() const { return levelName_; }
  engine::Scene& scene() { return session_->scene(); }
  void ClearAudioJournal() {
    if (session_->recordedAudio()) session_->recordedAudio()->ClearJournal();
  }

  bool EnterLevel(size_t index) {
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || index >= gm->levels.size() || !gm->levels[index].Get()) return false;
    // Through level select, as the menu's buttons go.
    game::UIManager::Instance()->TransitionToLevelSelect();
    session_->loop().RunSeconds(1.5f);
    game::UIManager::Instance()->TransitionToLevel(gm->levels[index].Get());
    levelName_ = gm->levels[index].Get()->levelName;
    session_->loop().RunSeconds(2.5f);
    return gm->currentLevelDefinition != nullptr && scene().FindWithTag("World") != nullptr;
  }

  // Places a template in the spawn container, as a tap with the item chosen would.
  engine::GameObject* Place(const char* id, engine::Vec3 at) {
    game::SpawnManager* spawn = game::SpawnManager::Instance();
    engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
    engine::GameObject* o =
        session_->content().templates().InstantiateAt(id, container ? &container->transform() : nullptr, at);
    if (o) o->transform().SetPosition(at);
    return o;
  }

  // Dolls in rows across the view, from its upper part up, so they fall and stand in sight.
  void PlaceDolls(int n) {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return;
    engine::Vec3 c = cam->transform().position();
    float halfWidth = cam->orthographicSize * kWidth / kHeight;
    float minX = c.x - halfWidth * 0.8f, maxX = c.x + halfWidth * 0.8f;
    float y = c.y + cam->orthographicSize * 0.3f;
    int perRow = std::max(1, static_cast<int>((maxX - minX) / 1.1f));
    for (int i = 0; i < n; ++i) {
      float x = minX + (i % perRow) * (maxX - minX) / perRow;
      if (engine::GameObject* o = Place("dolls/ragdoll", {x, y + static_cast<float>(i / perRow) * 2.5f, 0})) {
        if (auto* r = o->GetComponent<game::Ragdoll2D>()) dolls_.push_back(r);
      }
    }
  }
  void ClearItems() {
    game::SpawnManager::Instance()->ClearItems();
    dolls_.clear();
    session_->loop().RunFrames(2, kStep);
  }

  // A blow to every living part (a burst of blood each) and a wound on each torso that bleeds in
  // a stream while it keeps being hurt.
  void Hit(float damage) {
    for (auto& r : dolls_) {
      game::Ragdoll2D* doll = r.Get();
      if (!doll) continue;
      for (auto& h : doll->bodyParts) {
        if (game::DestructibleBodyPart* p = h.Get(); p && p->IsActive() && p->health > damage * 2) {
          p->TakeImpactDemage(p->transform().position(), {0, 1, 0}, damage);
        }
      }
    }
  }
  void Wound() {
    for (auto& r : dolls_) {
      game::Ragdoll2D* doll = r.Get();
      if (game::DestructibleBodyPart* t = doll ? doll->torso.Get() : nullptr; t && t->IsActive() && t->health > 10) {
        t->TakeContinuousDemage(t->transform().position(), {1, 0, 0}, 0.01f);
      }
    }
  }
  void Collapse() {
    for (auto& r : dolls_) {
      game::Ragdoll2D* doll = r.Get();
      if (!doll) continue;
      doll->isBalanced = false;
      if (game::DestructibleBodyPart* t = doll->torso.Get(); t && t->GetRb()) {
        t->GetRb()->AddForce({30, 0}, engine::ForceMode2D::Impulse);
      }
    }
  }

  // One frame of one physics step, drawn through both devices, added to `totals` when given.
  void Frame(Totals* totals) {
    b2World& world = session_->physics()->world();
    auto t0 = Clock::now();
    session_->loop().RunFrame(kStep);
    double frame = Seconds(t0);
    double physics = world.GetProfile().step / 1e3;

    engine::RenderSystem* rs = session_->render();
    recorder_.Reset();
    rs->SetRenderer(&recorder_);
    auto t1 = Clock::now();
    rs->DrawFrame(scene());
    recorder_.Present();
    double recorded = Seconds(t1);
    int sprites = rs->lastFrame().renderers;

    softwareMeter_->Reset();
    rs->SetRenderer(softwareMeter_.get());
    auto t2 = Clock::now();
    rs->DrawFrame(scene());
    softwareMeter_->Present();
    double drawn = Seconds(t2);
    rs->SetRenderer(software_.get());

    if (!totals) return;
    ++totals->frames;
    totals->physics += physics;
    totals->update += frame - physics;
    totals->build += recorded - recorder_.seconds;
    totals->submit += recorder_.seconds;
    totals->raster += std::max(0.0, drawn - recorded);
    totals->swDraw += drawn;
    totals->calls += recorder_.calls;
    totals->switches += recorder_.switches;
    totals->quads += recorder_.quads;
    totals->sprites += sprites;
    int particles = 0;
    for (engine::ParticleSystem* ps : scene().FindObjectsOfType<engine::ParticleSystem>()) {
      particles += ps->particleCount();
    }
    totals->particles += particles;
  }
  void Frames(int n, Totals* totals = nullptr) {
    for (int i = 0; i < n; ++i) Frame(totals);
  }

  // Bleeding dolls: hit now and again, torsos bleeding all along; the view dragged sideways,
  // turning back every second, when `pan`.
  void Bleed(int frames, Totals* totals, bool pan = false) {
    for (int i = 0; i < frames; ++i) {
      if (i % kHitEveryFrames == 0) Hit(15);
      Wound();
      if (game::CameraManager* cm = pan ? game::CameraManager::Instance() : nullptr) {
        cm->PanCamera((i / 50) % 2 == 0 ? 20.0f : -20.0f, 0);
      }
      Frame(totals);
    }
  }

  std::vector<engine::Handle<game::Ragdoll2D>> dolls_;

 private:
  fs::path dir_;
  std::unique_ptr<engine::SdlRenderer> software_;
  std::unique_ptr<MeteredDevice> softwareMeter_;
  MeteredDevice recorder_;
  std::unique_ptr<game::GameSession> session_;
  bool started_ = false;
  std::string levelName_;
};

enum class Phase { Bleeding, Piled, Panning };

void BM_Frame(benchmark::State& state, size_t level, Phase phase) {
  int dolls = static_cast<int>(state.range(0));
  engine::LogCapture quiet;  // dying dolls and the offline game log as they go
  Totals totals;
  for (auto _ : state) {
    FrameSession s;
    if (!s.started() || !s.EnterLevel(level)) {
      state.SkipWithError("the level did not open");
      return;
    }
    state.SetLabel(s.levelName());
    s.PlaceDolls(dolls);
    s.Frames(kSettleFrames);
    if (phase != Phase::Piled) {
      s.Bleed(kBleedingFrames, &totals, phase == Phase::Panning);
    } else {
      s.Bleed(kBleedingFrames, nullptr);
      s.Collapse();
      s.Frames(kPileFrames);
      s.Frames(kPiledFrames, &totals);
    }
  }
  totals.Report(state);
}

// A machine gun in the middle firing at the dolls, turning back and forth, and a bomb dropped
// among them every half second.
void BM_Firing(benchmark::State& state) {
  int dolls = static_cast<int>(state.range(0));
  engine::LogCapture quiet;
  Totals totals;
  for (auto _ : state) {
    FrameSession s;
    if (!s.started() || !s.EnterLevel(0)) {
      state.SkipWithError("the level did not open");
      return;
    }
    s.PlaceDolls(dolls);
    s.Frames(kSettleFrames);
    game::LevelDefinition* level = game::GameManager::Instance()->currentLevelDefinition;
    float midY = (level->minY + level->maxY) * 0.5f;
    engine::GameObject* gunObject = s.Place("weapons/machine_gun", {0, midY, 0});
    game::Weapon* gun = gunObject ? gunObject->GetComponent<game::Weapon>() : nullptr;
    for (int i = 0; i < kBleedingFrames; ++i) {
      if (gun) {
        float a = -2.4f + 1.4f * std::sin(static_cast<float>(i) * 0.05f);
        gun->RotateTo({std::cos(a), std::sin(a)});
        gun->StartShootContinous();
      }
      if (i % 25 == 0) {
        float x = level->minX + 4 + static_cast<float>((i / 25 * 7) % 40) / 40 * (level->maxX - level->minX - 8);
        if (engine::GameObject* bomb = s.Place("explosives/bomb", {x, level->minY + 3, 0})) {
          if (auto* e = bomb->GetComponent<game::Explosive>()) e->TakeImpactDemage({x, 0, 0}, {0, 1, 0}, 100);
        }
      }
      s.Frame(&totals);
    }
  }
  totals.Report(state);
}

// Fills the arena with 100 bleeding dolls and clears it, eleven times.
void BM_Refills(benchmark::State& state) {
  int dolls = static_cast<int>(state.range(0));
  engine::LogCapture quiet;
  Totals totals;
  double firstMb = 0, lastMb = 0;
  for (auto _ : state) {
    FrameSession s;
    if (!s.started() || !s.EnterLevel(0)) {
      state.SkipWithError("the level did not open");
      return;
    }
    for (int fill = 0; fill <= 10; ++fill) {
      if (fill > 0) s.ClearItems();
      s.PlaceDolls(dolls);
      s.Frames(kSettleFrames);
      s.Bleed(kBleedingFrames / 2, fill == 0 ? &totals : nullptr);
      quiet.Clear();  // what the dolls logged is not the game's memory
      s.ClearAudioJournal();  // nor what the test backend noted of every sound played
      malloc_trim(0);  // what was freed goes back, so what stays is what is held
      double mb = static_cast<double>(StatusKb("VmRSS:")) / 1024;
      if (fill == 0) firstMb = mb;
      lastMb = mb;
    }
  }
  totals.Report(state);
  state.counters["rss_first_mb"] = firstMb;
  state.counters["rss_last_mb"] = lastMb;
}

const int kRegistered = [] {
  // The refills first, so the process's peak so far is theirs alone.
  benchmark::RegisterBenchmark("BM_Refills/arena", BM_Refills)
      ->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  // Components register as the program starts, so the levels are counted here by their files
  // and named (as the label) once they open.
  std::error_code ec;
  size_t levels = 0;
  for (const auto& f : fs::directory_iterator(fs::path(settings::kContentDir) / "levels", ec)) {
    levels += f.path().extension() == ".json";
  }
  for (size_t i = 0; i < levels; ++i) {
    for (bool piled : {false, true}) {
      std::string id = "BM_Frame/level" + std::to_string(i) + (piled ? "/piled" : "/bleeding");
      benchmark::RegisterBenchmark(id.c_str(), BM_Frame, i, piled ? Phase::Piled : Phase::Bleeding)
          ->Arg(0)->Arg(10)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    std::string id = "BM_Frame/level" + std::to_string(i) + "/panning";
    benchmark::RegisterBenchmark(id.c_str(), BM_Frame, i, Phase::Panning)
        ->Arg(0)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  benchmark::RegisterBenchmark("BM_Firing/arena", BM_Firing)
      ->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  return 0;
}();

}  // namespace
