// The base of every manager: a component of which one instance per type is reachable from
// anywhere through Instance(). Managers live as long as the scene; nothing destroys them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "game/core/Logger.h"

namespace game {

template <class T>
class AbstractSingleton : public engine::Component {
 public:
  // The registered instance; else the first one in the scene; else a new object named after
  // the type carrying a new T. Off the main thread only the first of these is safe, which is
  // all that callbacks of platform services need once the managers have registered.
  static T* Instance() {
    if (T* registered = instance_.Get()) return registered;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
      Logger::Err("No scene to find or create " + engine::TypeName<T>() + " in");
      return nullptr;
    }
    if (T* found = scene->FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    T* created = scene->CreateObject(engine::TypeName<T>())->template AddComponent<T>();
    instance_ = created;
    return created;
  }

  static bool IsInstanceAvailable() { return static_cast<bool>(instance_); }

  // Called once per manager in the launch order. Overrides call this first.
  virtual void Init() { Logger::Inf("----------- Initializing " + gameObject().name() + " -----------"); }

 protected:
  // Registration. Overrides call this first. A duplicate stays alive, just unregistered.
  void Awake() override {
    // The instance may already be this one when an earlier Instance() found it in the scene.
    if (instance_ && instance_.Get() != this) {
      Logger::Wrn("instance " + gameObject().name() + " already exist");
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace game
