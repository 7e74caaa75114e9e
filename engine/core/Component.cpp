/*
 * Links a component to its object's scene. Time, coroutines and delayed invocations are reached
 * through owner_, so those calls need a component that has been added to an object; the scene's
 * scheduler does their bookkeeping.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const TimeState& Component::time() const { return owner_->scene().time; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The wish is already stored, even if no call can be made now.
  if (!owner_ || !awoken_ || !owner_->activeInHierarchy() || destroyQueued_) return;
  // enableCalled_ keeps OnEnable and OnDisable in pairs. It is set before the call, so a
  // SetEnabled(false) made inside OnEnable still gets its OnDisable.
  if (value && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
    // Start is queued, not called here, and only for a component that has not had it yet.
    if (!started_) owner_->scene().pendingStart_.push_back(Handle<Component>(this));
  } else if (!value && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

CoroutineHandle Component::StartCoroutine(Coroutine c) {
  if (!owner_->activeInHierarchy()) {
    Log::Write(LogLevel::Error, "Coroutine couldn't be started because the game object '" + owner_->name() +
                                    "' is inactive!");
    return {};
  }
  return scene().scheduler().Start(*this, std::move(c), scene().time);
}

void Component::StopCoroutine(CoroutineHandle h) { scene().scheduler().Stop(h); }
void Component::StopAllCoroutines() { scene().scheduler().StopAllOf(*this); }

void Component::Invoke(const std::string& method, float delay) {
  // The -1 stands where InvokeRepeating passes its rate and marks a single call.
  scene().scheduler().Invoke(*this, method, delay, -1, scene().time);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
  scene().scheduler().Invoke(*this, method, delay, repeatRate, scene().time);
}

// A null name cancels all of this component's invocations; the overload below narrows it to one
// method.
void Component::CancelInvoke() { scene().scheduler().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { scene().scheduler().CancelInvokes(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return scene().scheduler().IsInvoking(*this, method); }

// The reference points into the calling thread's own cache, whose entries stay in place as it
// grows, so it is good for as long as that thread runs.
const std::string& Component::typeName() const {
  // One cache entry per dynamic type.
  static thread_local std::unordered_map<const std::type_info*, std::string> cache;
  const std::type_info& t = typeid(*this);
  auto it = cache.find(&t);
  if (it == cache.end()) it = cache.emplace(&t, PlainTypeName(t)).first;
  return it->second;
}

const std::function<void()>* Component::FindInvokable(const std::string& name) const {
  // The map exists only after a first registration.
  if (!invokables_) return nullptr;
  auto it = invokables_->find(name);
  return it == invokables_->end() ? nullptr : &it->second;
}

}  // namespace engine
