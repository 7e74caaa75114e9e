// The base of everything drawn in the world: a sorting layer and order, and a material.
// Lower layers draw first; within a layer lower orders draw first; ties keep creation order.
#pragma once

#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class IRenderer;

// What a renderer gets to draw with: the device, the camera and the frame's time.
struct RenderContext {
  RenderContext(IRenderer& device, const Camera& view, float frameTime = 0) : out(device), camera(view), time(frameTime) {}
  IRenderer& out;
  const Camera& camera;
  float time = 0;  // game time of the frame
  Vec2 ToScreen(Vec3 world) const;
  // The camera's, as fixed when fixed.
  float pixelsPerUnit() const;

  // Takes the camera's pose and scale once, so ToScreen need not ask the camera for every
  // corner of every sprite; the camera must not move while the context is used.
  void FixCamera();

 private:
  bool fixed_ = false;
  Vec3 eye_;
  float pixelsPerUnit_ = 1;
  float halfWidth_ = 0, halfHeight_ = 0;
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  std::string materialName = "Sprite";

  int sortingLayerIndex() const;
  void SetSortingLayer(const std::string& name) { sortingLayerName = name; }

  // The renderer's own material, copied from the shared one on first use so that values set on
  // it touch no other renderer.
  Material& material();
  const Material& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m) { shared_ = std::move(m); own_.reset(); }

  // World box of what is drawn.
  virtual Bounds bounds() const { return Bounds(transform().position(), {0, 0, 0}); }
  virtual void Draw(const RenderContext& ctx) = 0;

  static void DeclareFields(Fields<Renderer>& f);

 protected:
  const Material& activeMaterial() const;

 private:
  // The layer's index as last looked up, for the name and list it was found in: every
  // renderer is asked each frame, and looking names up in the list was a fair part of that.
  mutable std::string layerIndexName_;
  mutable int layerIndex_ = 0;
  mutable int layerIndexVersion_ = -1;
  mutable std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> own_;
};

}  // namespace engine
