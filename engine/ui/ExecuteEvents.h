// Delivery of pointer calls to the handler interfaces of an object's components.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Every enabled component of `o` that implements H, in component order.
template <class H>
std::vector<H*> HandlersOn(const GameObject& o) {
  std::vector<H*> out;
  if (!o.activeInHierarchy()) return out;
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  }
  return out;
}

// The first object from `o` up through its parents with a component that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    if (!HandlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
  }
  return nullptr;
}

// Calls `call(handler)` on each handler of `o`; false if it has none. Handlers found before
// the first call are all called, even if one of them disables another.
template <class H, class F>
bool Execute(GameObject* o, F&& call) {
  if (!o) return false;
  auto handlers = HandlersOn<H>(*o);
  for (H* h : handlers) call(*h);
  return !handlers.empty();
}

// Execute on the first object up the hierarchy that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* o, F&& call) {
  GameObject* target = GetEventHandler<H>(o);
  Execute<H>(target, call);
  return target;
}

}  // namespace engine::ui
