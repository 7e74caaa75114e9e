/*
 * Assembles a playable scene in steps: the constructor loads content and creates the scene and its
 * loop, one of the two Add methods installs the systems, and Start instantiates the main template.
 * Both Add methods end in AddCommonSystems, so windowed and headless runs differ only in input,
 * sound and renderer. The system pointers kept here are non-owning and stay null until those
 * methods run.
 */
#include "game/core/GameSession.h"

#include "GameSettings.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DeviceSystems.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIInputBridge.h"
#include "engine/ui/UISystem.h"
#include "game/core/Logger.h"

namespace game {

GameSession::GameSession(std::string contentDir) : content_(std::make_unique<engine::ContentDatabase>()) {
  if (contentDir.empty()) contentDir = settings::kContentDir;
  // A failed load doesn't stop construction; callers can check contentLoaded().
  contentLoaded_ = content_->LoadDirectory(contentDir);
  for (const std::string& e : content_->errors()) Logger::Err(e);
  scene_ = std::make_unique<engine::Scene>();
  // The loop refers to the scene, so it can only be built once the scene exists.
  loop_.emplace(*scene_);
}

GameSession::~GameSession() {
  // Objects go before the systems they live in, then the content they were made from.
  loop_.reset();
  scene_.reset();
  content_.reset();
}

void GameSession::AddWindowSystems(engine::App& app) {
  engine::DeviceSystems devices = engine::AddDeviceSystems(*scene_, app);
  input_ = devices.input;
  audio_ = devices.audio;
  AddCommonSystems(app.renderer());
}

void GameSession::AddHeadlessSystems(engine::IRenderer* renderer) {
  input_ = scene_->AddSystem(std::make_unique<engine::InputSystem>());
  auto backend = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before the move below, which hands ownership to the AudioSystem. The pointer is for
  // inspection only.
  recording_ = backend.get();
  audio_ = scene_->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  AddCommonSystems(renderer);
  // The render system is added even without a renderer; the loop just doesn't draw.
  loop_->SetRenderingEnabled(renderer != nullptr);
}

void GameSession::AddCommonSystems(engine::IRenderer* renderer) {
  physics_ = &engine::Physics2D::Of(*scene_);
  render_ = scene_->AddSystem(std::make_unique<engine::RenderSystem>(renderer));
  ui_ = scene_->AddSystem(std::make_unique<engine::ui::UISystem>(*scene_));
  // Mouse, fingers, wheel and gamepad reach the interface the usual way.
  scene_->AddSystem(std::make_unique<engine::ui::UIInputBridge>());
}

bool GameSession::Start(const std::string& sceneTemplate) {
  engine::GameObject* root = content_->templates().Instantiate(sceneTemplate, *scene_);
  if (!root) {
    Logger::Err("The main scene \"" + sceneTemplate + "\" could not be created");
    return false;
  }
  return true;
}

}  // namespace game
