// A headless scene for ragdoll tests: physics, the sound, game, storage and spawn managers
// (sound on a recording backend, coins counted by the score widget), the game's own content
// loaded once per suite, and a floor to stand on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/level/Ground.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/Balance.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/ScoreWidget.h"

namespace ragdolltest {

class RagdollTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::LogCapture quiet;
    content_ = new engine::ContentDatabase();
    content_->LoadDirectory(settings::kContentDir);
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }

  void SetUp() override {
    // Others' content has its own test; only the dolls' must be right here.
    for (const std::string& e : content_->errors()) ASSERT_EQ(e.find("dolls/"), std::string::npos) << e;
    storeFile_ = std::filesystem::temp_directory_path() / ("ragdoll_prefs_" + std::to_string(::getpid()) + ".json");
    store_.emplace(storeFile_.string());
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    audio = backend.get();
    scene.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    physics = &engine::Physics2D::Of(scene);
    scene.BeginBatch();
    engine::GameObject* managers = scene.CreateObject("Managers");
    auto* t = &managers->transform();
    storage = scene.CreateObject("StorageManager", t)->AddComponent<game::StorageManager>();
    storage->SetStore(&*store_);
    engine::GameObject* soundObject = scene.CreateObject("SoundManager", t);
    sound = soundObject->AddComponent<game::SoundManager>();
    sound->ragdollsAudioSource = scene.CreateObject("Ragdolls", &soundObject->transform())->AddComponent<engine::AudioSource>();
    spawn = scene.CreateObject("SpawnManager", t)->AddComponent<game::SpawnManager>();
    game = scene.CreateObject("GameManager", t)->AddComponent<game::GameManager>();
    score = scene.CreateObject("ScoreWidget", t)->AddComponent<game::ScoreWidget>();
    game->scoreWidget = score;
    scene.EndBatch({managers});
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(storeFile_, ec);
  }

  // A static floor whose top is at y = 0, on the layer the dolls take damage from.
  game::Ground* AddFloor(float width = 40) {
    engine::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
    return floor->AddComponent<game::Ground>();
  }

  game::Ragdoll2D* Spawn(const char* id = "dolls/ragdoll", engine::Vec3 at = {0, 0.005f, 0}) {
    engine::GameObject* o = content_->templates().InstantiateAt(id, nullptr, at);
    return o ? o->GetComponent<game::Ragdoll2D>() : nullptr;
  }

  // A collision record with `other`: one contact per (point, normal impulse).
  static engine::Collision2D Contact(engine::GameObject* other, std::vector<std::pair<engine::Vec3, float>> points,
                                     engine::Vec3 normal = {0, 1, 0}) {
    engine::Collision2D c;
    c.gameObject = other;
    for (auto& [p, impulse] : points) {
      engine::ContactPoint2D cp;
      cp.point = p;
      cp.normal = normal;
      cp.normalImpulse = impulse;
      c.contacts.push_back(cp);
    }
    return c;
  }

  void Frames(int n) { loop.RunFrames(n); }
  void Seconds(float s) { loop.RunSeconds(s); }

  int Coins() const { return score->displayedScore; }
  // The clips the ragdoll channel played, by name.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& e : audio->Calls(engine::RecordingAudioBackend::Call::Play)) out.push_back(e.clip);
    return out;
  }
  int PlayedCount(const std::string& prefix) const {
    int n = 0;
    for (auto& c : Played()) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // The gain of the last sound whose name starts with `prefix`; -1 if none played.
  float LastGain(const std::string& prefix) const {
    float g = -1;
    for (auto& e : audio->Calls(engine::RecordingAudioBackend::Call::Play)) {
      if (e.clip.rfind(prefix, 0) == 0) g = e.gain;
    }
    return g;
  }
  // The children of `o` whose name is `name`, active or not (destroyed ones excluded).
  static int ChildCount(engine::GameObject& o, const std::string& name) {
    int n = 0;
    for (engine::Transform* c : o.transform().children()) {
      n += c->gameObject().name() == name && !c->gameObject().IsDestroyQueued() ? 1 : 0;
    }
    return n;
  }
  static int Bursts(game::Ragdoll2D& r) { return ChildCount(r.gameObject(), "BloodBurst"); }

  static inline engine::ContentDatabase* content_ = nullptr;
  std::filesystem::path storeFile_;
  std::optional<engine::PreferenceStore> store_;
  engine::Scene scene;
  engine::GameLoop loop{scene};
  engine::RecordingAudioBackend* audio = nullptr;
  engine::Physics2D* physics = nullptr;
  game::StorageManager* storage = nullptr;
  game::SoundManager* sound = nullptr;
  game::SpawnManager* spawn = nullptr;
  game::GameManager* game = nullptr;
  game::ScoreWidget* score = nullptr;
};

}  // namespace ragdolltest
