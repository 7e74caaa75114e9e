#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Vec2 RenderContext::ToScreen(Vec3 world) const { return camera.WorldToScreen2D(world); }

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

const Material& Renderer::sharedMaterial() const {
  if (!shared_ || shared_->name() != materialName) shared_ = Material::Named(materialName);
  return *shared_;
}

Material& Renderer::material() {
  if (!own_ || own_->name() != materialName) own_ = std::make_unique<Material>(sharedMaterial());
  return *own_;
}

const Material& Renderer::activeMaterial() const {
  if (own_ && own_->name() == materialName) return *own_;
  return sharedMaterial();
}

}  // namespace engine
