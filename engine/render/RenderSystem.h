// Draws the scene each frame: the world through the main camera in sorting order, then the
// lights, the depth-of-field blur when a volume asks for it, then overlays (the interface, the
// developer readout), then any pending screenshot, then presents.
//
// It also moves the scene camera onto the live virtual camera after the game's LateUpdates.
#pragma once

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/IRenderer.h"

namespace engine {

class Camera;
class Light2D;
class PostProcessVolume;
class Renderer;
class VirtualCamera;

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
    int draws = 0;      // draws the renderers and overlays asked for
    int drawCalls = 0;  // calls made on the device, draws in a row sharing texture and blend joined
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  void DrawDeveloperOverlay(IRenderer& out);
  IRenderer* renderer_;
  DrawBatcher batcher_;
  // The frame's draw list and lights, kept so that a frame allocates nothing.
  struct DrawItem {
    uint64_t key;  // layer and order, in one number that sorts as they do
    Renderer* r;
  };
  static uint64_t SortKey(int layer, int order);
  std::vector<DrawItem> items_;  // in the scene's order until sorted
  // Puts items_ in drawing order: layer, then order, then the scene's order. Thousands of
  // renderers are sorted each frame over a few dozen distinct keys, so a radix sort of the key,
  // which keeps ties in the order met, beats comparing.
  void SortItems();
  std::vector<DrawItem> sorted_;
  std::vector<Light2D*> lights_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  // Which of the kinds above each component type is, found once per type: a scene of
  // thousands of objects is walked twice a frame, and asking each component by dynamic_cast
  // for each kind cost more than the drawing list itself.
  enum Kind : uint8_t { kRenderer = 1, kLight = 2, kVolume = 4, kCamera = 8, kVirtualCamera = 16 };
  // `c` is of type `type`, and is looked at only for a type not met before.
  uint8_t KindsOf(const std::type_info& type, Component& c);
  // Fills the lists of the kinds asked for with the scene's live, active ones, in its order.
  void Collect(const Scene& scene, uint8_t kinds);
  std::unordered_map<const std::type_info*, uint8_t> kinds_;
  // The types met lately, in front of the map: a look-up per component per walk adds up.
  struct KnownKinds {
    const std::type_info* type = nullptr;
    uint8_t kinds = 0;
  };
  static constexpr size_t kKnownKinds = 64;
  KnownKinds knownKinds_[kKnownKinds];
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
  int shownDrawCalls_ = 0;
  Stats stats_;
};

}  // namespace engine
