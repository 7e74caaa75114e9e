// Draws the scene each frame: the world through the main camera in sorting order, then the
// lights, the depth-of-field blur when a volume asks for it, then overlays (the interface, the
// developer readout), then any pending screenshot, then presents.
//
// It also moves the scene camera onto the live virtual camera after the game's LateUpdates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/IRenderer.h"

namespace engine {

class Camera;

class RenderSystem : public SceneSystem {
 public:
  // The renderer is not owned and may be null, in which case nothing is drawn.
  explicit RenderSystem(IRenderer* renderer = nullptr) : renderer_(renderer) {}

  IRenderer* renderer() const { return renderer_; }
  void SetRenderer(IRenderer* r) { renderer_ = r; }

  void LateUpdate(Scene& scene, float dt) override;
  void Render(Scene& scene) override;
  // Draws the frame without presenting it; Render is this plus Present.
  void DrawFrame(Scene& scene);

  // Drawn after the world in ascending order, in screen pixels.
  using Overlay = std::function<void(IRenderer&)>;
  int AddOverlay(int order, Overlay overlay);
  void RemoveOverlay(int id);

  // Saves the next drawn frame as PNG at `path`; `done` (optional) hears whether it worked.
  void CaptureNextFrame(std::string path, std::function<void(bool)> done = {});

  // The frame-time readout, shown only while the developer overlay is on.
  bool developerOverlay = false;
  void SetFrameTime(float seconds) { frameTime_ = seconds; }

  // What the last frame drew, for tests and the developer readout.
  struct Stats {
    int renderers = 0;
    int lights = 0;
    bool blurred = false;
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  void DrawDeveloperOverlay(IRenderer& out);
  IRenderer* renderer_;
  struct OverlayEntry {
    int id;
    int order;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlayId_ = 1;
  struct Capture {
    std::string path;
    std::function<void(bool)> done;
  };
  std::vector<Capture> captures_;
  float frameTime_ = 0;
  float smoothedFrameTime_ = 0;
  Stats stats_;
};

}  // namespace engine
