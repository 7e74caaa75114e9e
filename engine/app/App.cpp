#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

App::App(AppConfig config) : config_(std::move(config)) {}

App::~App() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool App::Open() {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Write(LogLevel::Error, std::string("Cannot start the video system: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // Focus changes must not pause or minimise the game.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                             config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window_) {
    Log::Write(LogLevel::Error, std::string("Cannot open the window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  renderer_ = SdlRenderer::ForWindow(window_, config_.vsync);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

int App::AddEventListener(EventListener listener) {
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void App::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

IRenderer* App::renderer() const { return renderer_.get(); }

ScreenMetrics App::metrics() const {
  ScreenMetrics m;
  if (window_) SDL_GetWindowSize(window_, &m.window.width, &m.window.height);
  if (renderer_) m.drawable = renderer_->outputSize();
  return m;
}

void App::PumpEvents(RenderSystem* rs) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    // F3 is the developer's readout of the frame time.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat && rs) {
      rs->developerOverlay = !rs->developerOverlay;
    }
    // A copy: a listener may add or remove listeners.
    auto current = listeners_;
    for (auto& l : current) l.fn(e);
  }
}

int App::Run(Scene& scene) {
  if (!Open()) return 0;
  RenderSystem* rs = scene.GetSystem<RenderSystem>();
  if (!rs) rs = scene.AddSystem(std::make_unique<RenderSystem>(renderer_.get()));
  if (!rs->renderer()) rs->SetRenderer(renderer_.get());

  GameLoop loop(scene);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  quit_ = false;
  while (!quit_) {
    PumpEvents(rs);
    if (quit_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / freq);
    last = now;
    rs->SetFrameTime(dt);
    // The loop clamps long frames and caps physics steps; the first frame counts as one step.
    loop.RunFrame(frames == 0 ? scene.time.fixedDeltaTime : dt);
    ++frames;

    // Vsync paces most displays; the cap also holds where vsync is off or faster.
    int cap = scene.time.targetFrameRate > 0 ? scene.time.targetFrameRate : config_.defaultFrameCap;
    if (cap > 0) {
      double budget = 1.0 / cap;
      double spent = (SDL_GetPerformanceCounter() - now) / freq;
      // Sleep most of the way, then spin the last millisecond for an even pace.
      while (spent < budget) {
        double left = budget - spent;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        spent = (SDL_GetPerformanceCounter() - now) / freq;
      }
    }
  }
  return frames;
}

}  // namespace engine
