// The event of an interface element (a click, a new slider value) with two kinds of
// listeners: calls fixed in content, which name an object and a method, and listeners added
// by code at run time. Removing all listeners removes only the run-time ones, so the
// content's bindings survive a screen that rewires itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// A method registered by name (Component::RegisterInvokable) on the target object's
// components. The call passes no arguments, whatever the event carries.
struct PersistentCall {
  Handle<GameObject> target;
  std::string method;
  static void DeclareFields(Fields<PersistentCall>& f);
};

// Calls `method` on every component of `target` that has it; returns how many did. Logs a
// warning when none has it.
int CallMethodByName(GameObject& target, const std::string& method, const char* what);

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  Subscription AddListener(Listener f, const void* key = nullptr) { return runtime_.Add(std::move(f), key); }
  void RemoveListener(Subscription id) { runtime_.Remove(id); }
  void RemoveListeners(const void* key) { runtime_.RemoveAll(key); }
  void RemoveAllListeners() { runtime_.Clear(); }
  size_t runtimeListenerCount() const { return runtime_.subscriberCount(); }

  void AddPersistentCall(PersistentCall c) { persistent_.push_back(std::move(c)); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

  // Content's calls first, then the run-time listeners in the order they were added.
  void Invoke(Args... args) {
    std::vector<PersistentCall> calls = persistent_;  // a call may rewire the event
    for (auto& c : calls) {
      if (GameObject* target = c.target.Get()) CallMethodByName(*target, c.method, "Listener");
    }
    runtime_.Raise(args...);
  }

 private:
  Event<Args...> runtime_;
  std::vector<PersistentCall> persistent_;
};

}  // namespace engine::ui
