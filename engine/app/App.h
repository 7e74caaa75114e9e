// The windowed runner: opens the game's window, pumps SDL events to whoever listens (the input
// layer subscribes here), runs the frame loop against the real clock and presents frames until
// the window is closed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/IRenderer.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class RenderSystem;
class SdlRenderer;

struct AppConfig {
  std::string title = "Ragdoll Sandbox";
  int width = 1280;  // logical window size; the drawable may be larger on high-DPI screens
  int height = 720;
  bool vsync = true;
  // Frames per second when the scene sets no target frame rate of its own.
  int defaultFrameCap = 60;
};

// Window points (origin top left, y down, logical units) against drawable pixels (origin
// bottom left, y up): the conversion the input layer applies to mouse and touch positions.
struct ScreenMetrics {
  ScreenSize window;    // logical size, as SDL reports window events
  ScreenSize drawable;  // pixels the renderer draws

  float scaleX() const { return window.width > 0 ? static_cast<float>(drawable.width) / window.width : 1.0f; }
  float scaleY() const { return window.height > 0 ? static_cast<float>(drawable.height) / window.height : 1.0f; }
  Vec2 WindowToScreen(float x, float y) const { return {x * scaleX(), drawable.height - y * scaleY()}; }
  Vec2 ScreenToWindow(Vec2 screen) const { return {screen.x / scaleX(), (drawable.height - screen.y) / scaleY()}; }
};

class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL's video and opens the window; false (logged) when no display can be had.
  bool Open();
  bool isOpen() const { return window_ != nullptr; }

  // Every SDL event, in arrival order, before the frame that follows it.
  using EventListener = std::function<void(const SDL_Event&)>;
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  // Gives the scene a render system drawing to this window (if it has none) and runs frames until
  // Quit or the window closes. Returns the number of frames run.
  int Run(Scene& scene);
  // Stops after the current frame.
  void Quit() { quit_ = true; }

  IRenderer* renderer() const;
  SDL_Window* window() const { return window_; }
  ScreenMetrics metrics() const;

 private:
  void PumpEvents(RenderSystem* rs);
  AppConfig config_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  bool quit_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
