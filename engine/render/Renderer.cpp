/*
 * Maps world points to screen pixels and resolves a renderer's sorting layer and material by name,
 * keeping each result with the name it was found for, so a changed name field takes effect on the
 * next call.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Vec2 RenderContext::ToScreen(Vec3 world) const {
  if (!fixed_) return camera.WorldToScreen2D(world);
  // The same sums as Camera::WorldToScreenPoint.
  return {(world.x - eye_.x) * pixelsPerUnit_ + halfWidth_, (world.y - eye_.y) * pixelsPerUnit_ + halfHeight_};
}

float RenderContext::pixelsPerUnit() const { return fixed_ ? pixelsPerUnit_ : camera.pixelsPerUnit(); }

void RenderContext::FixCamera() {
  ScreenSize s = camera.pixelSize();
  eye_ = camera.transform().position();
  pixelsPerUnit_ = camera.pixelsPerUnit();
  // The eye maps to the middle of the view: at 1280 pixels wide, a point at the eye's x lands at
  // 640.
  halfWidth_ = s.width * 0.5f;
  halfHeight_ = s.height * 0.5f;
  fixed_ = true;
}

int Renderer::sortingLayerIndex() const {
  if (layerIndexVersion_ != SortingLayers::version() || layerIndexName_ != sortingLayerName) {
    layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    layerIndexName_ = sortingLayerName;
    layerIndexVersion_ = SortingLayers::version();
  }
  return layerIndex_;
}

const Material& Renderer::sharedMaterial() const {
  if (!shared_ || shared_->name() != materialName) shared_ = Material::Named(materialName);
  return *shared_;
}

Material& Renderer::material() {
  // A changed materialName replaces the copy, so values set on the earlier one go with it and
  // references to it end.
  if (!own_ || own_->name() != materialName) own_ = std::make_unique<Material>(sharedMaterial());
  return *own_;
}

const Material& Renderer::activeMaterial() const {
  if (own_ && own_->name() == materialName) return *own_;
  return sharedMaterial();
}

}  // namespace engine
