/*
 * Keeps an object's active flag and components in step with its scene. An object is active only
 * while it and all its ancestors are, so changes compare that state before and after and wake or
 * deactivate only on a flip. Batches and queued destruction hold those calls back, but not the
 * reindexing.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int l) {
  if (l != layer_) ++layerChanges_;
  layer_ = l;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag changes; under an inactive parent both readings are false, so nothing
  // wakes.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  bool now = activeInHierarchy();
  // The index follows activity itself, also in a batch or while going.
  if (now != wasActive) scene_.ReindexSubtree(*this, now);
  if (scene_.InBatch() || destroyQueued_) return;
  if (now && !wasActive) scene_.Activate(*this);
  else if (!now && wasActive) scene_.Deactivate(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  Attach(std::move(c), std::type_index(typeid(*raw)));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, std::type_index) {
  Component* raw = c.get();
  raw->owner_ = this;
  if (raw->frameCalls_ & Component::kStayCallsAsked) ++stayAskers_;
  // raw stays valid, since only the owning pointer moves, not the component.
  components_.push_back(std::move(c));
  scene_.RegisterComponent(raw);
  if (!scene_.InBatch() && !destroyQueued_ && activeInHierarchy()) scene_.WakeComponent(raw);
}

}  // namespace engine
