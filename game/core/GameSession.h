// The whole game in one scene: content, the scene's systems and the main scene template.
// The executable runs it in a window; tests and tools run the same session headless.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"

namespace engine {
class App;
class AudioSystem;
class IRenderer;
class InputSystem;
class Physics2D;
class RenderSystem;
class RecordingAudioBackend;
namespace ui {
class UISystem;
}
}  // namespace engine

namespace game {

class GameSession {
 public:
  static constexpr const char* kMainScene = "scenes/main";

  // Loads the content folder; errors are logged and kept in content().errors().
  explicit GameSession(std::string contentDir = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Systems for a real window: devices from `app`, drawing to its renderer.
  void AddWindowSystems(engine::App& app);
  // Systems for a run without window: injected input, recorded sound, and drawing only when
  // a renderer is given (an offscreen one for screenshots).
  void AddHeadlessSystems(engine::IRenderer* renderer = nullptr);

  // Creates the main scene; its launch sequence runs on the first frame.
  bool Start(const std::string& sceneTemplate = kMainScene);

  engine::Scene& scene() { return *scene_; }
  engine::GameLoop& loop() { return *loop_; }
  engine::ContentDatabase& content() { return *content_; }
  engine::InputSystem* input() const { return input_; }
  engine::AudioSystem* audio() const { return audio_; }
  engine::RecordingAudioBackend* recordedAudio() const { return recording_; }
  engine::RenderSystem* render() const { return render_; }
  engine::ui::UISystem* ui() const { return ui_; }
  engine::Physics2D* physics() const { return physics_; }
  bool contentLoaded() const { return contentLoaded_; }

 private:
  void AddCommonSystems(engine::IRenderer* renderer);

  std::unique_ptr<engine::ContentDatabase> content_;
  std::unique_ptr<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
  engine::InputSystem* input_ = nullptr;
  engine::AudioSystem* audio_ = nullptr;
  engine::RecordingAudioBackend* recording_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  engine::ui::UISystem* ui_ = nullptr;
  engine::Physics2D* physics_ = nullptr;
  bool contentLoaded_ = false;
};

}  // namespace game
