// The base of everything attached to a scene object.
//
// A component's constructor must not touch the scene: set-up belongs in Awake. Destructors
// must not call other objects either, since at scene shutdown they may already be gone.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct TimeState;
class Collider2D;
class Joint2D;
struct Collision2D;
struct PointerEventData;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const TimeState& time() const;

  // Whether the component wants its calls; its object must also be active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Shortcuts to the same look-ups on the object.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed sequences. A coroutine runs at once up to its first co_await, then resumes from
  // the frame loop after the per-frame calls. It stops when its object is deactivated or
  // destroyed (not when only this component is disabled, as in the host).
  CoroutineHandle StartCoroutine(Coroutine c);
  void StopCoroutine(CoroutineHandle h);
  void StopAllCoroutines();

  // Invocation of a method by name after a delay (game time), once or repeatedly. The name
  // must have been registered with RegisterInvokable, usually in the constructor.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  // Calls a method registered with RegisterInvokable at once, as animation events and
  // listeners bound in content do; false if this component has no method of that name.
  bool SendMessage(const std::string& method) {
    const std::function<void()>* f = FindInvokable(method);
    if (!f) return false;
    (*f)();
    return true;
  }

  // The component's type name as registered with the component registry.
  const std::string& typeName() const;

  // Which of the frame calls a type overrides. A scene of thousands of sprites, wounds and
  // joints has few that do anything in Update, FixedUpdate or LateUpdate, and calling each
  // empty one three times a frame cost more than the calls that do something. A type that
  // overrides none of them here is simply not called; one whose override cannot be seen
  // from here (declared private or protected, or hidden by another overload) is called.
  // The same goes for WantsStayCalls: an object with no component of a type that overrides
  // it is not asked, for each touching pair, every step.
  enum FrameCall : uint8_t {
    kUpdateCall = 1,
    kFixedUpdateCall = 2,
    kLateUpdateCall = 4,
    kStayCallsAsked = 8,
    kEveryFrameCall = 15
  };
  template <class T>
  static constexpr uint8_t FrameCallsOf() {
    using Empty = void (Component::*)();
    uint8_t calls = 0;
    if constexpr (!requires { { &T::Update } -> std::same_as<Empty>; }) calls |= kUpdateCall;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Empty>; }) calls |= kFixedUpdateCall;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Empty>; }) calls |= kLateUpdateCall;
    if constexpr (!requires { { &T::WantsStayCalls } -> std::same_as<bool (Component::*)() const>; }) {
      calls |= kStayCallsAsked;
    }
    return calls;
  }
  // Lets a component just made as a T, before it is added, skip the calls T does not override;
  // one made any other way gets them all. Nothing is marked unless T is the exact type.
  template <class T>
  static void MarkFrameCalls(T& made) {
    if (typeid(made) == typeid(T)) static_cast<Component&>(made).frameCalls_ = FrameCallsOf<T>();
  }

 protected:
  void RegisterInvokable(const std::string& name, std::function<void()> method) {
    if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*invokables_)[name] = std::move(method);
  }

  // ---- Lifecycle. Each runs on the main thread, from the frame loop or from the call that
  // caused it (AddComponent, SetActive, SetEnabled, instantiation).

  // Once, when the object is first active in the hierarchy (also for a disabled component).
  // All objects created together are awake before any of them starts. Set up own state and
  // register with managers here; other objects may not be awake yet.
  virtual void Awake() {}
  // Each time the component becomes enabled and its object active; right after Awake the
  // first time. Subscribe to events here.
  virtual void OnEnable() {}
  // Once, before the first Update or FixedUpdate, only while enabled. Everything created
  // with this object is awake by now.
  virtual void Start() {}
  // Every rendered frame while enabled.
  virtual void Update() {}
  // Every physics step while enabled, before the simulation; time().deltaTime is the step.
  virtual void FixedUpdate() {}
  // Every frame, after all Updates, coroutines and invocations.
  virtual void LateUpdate() {}
  // When disabled, deactivated or destroyed, only if OnEnable ran. Unsubscribe here.
  virtual void OnDisable() {}
  // At the end of the frame in which Destroy was called, only if Awake ran. The object and
  // the others destroyed with it still answer calls during this call.
  virtual void OnDestroy() {}

 public:
  // ---- Physics and pointer calls, delivered by the physics system after each step to the
  // components of the collider's object and of its body's object. These run even on disabled
  // components, as the host does; check enabled() when it matters.
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  // Stay calls, every step while touching, reach only objects with a component that answers
  // true to WantsStayCalls: a resting heap touches thousands of pairs a step, and building a
  // record for each that nobody reads cost more than the rest of the delivery. Override both.
  virtual bool WantsStayCalls() const { return false; }
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerStay2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  // Before the joint is removed from the simulation.
  virtual void OnJointBreak2D(Joint2D& joint) {}
  // A particle of a system whose collision sends messages hit this object's collider, or
  // (on the particle system's own object) one of its particles hit `other`.
  virtual void OnParticleCollision(GameObject& other) {}
  // The pointer pressed, dragged or released over this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Scheduler;
  const std::function<void()>* FindInvokable(const std::string& name) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  uint8_t frameCalls_ = kEveryFrameCall;
  // The scene's index of components on active objects (see Scene::ForEachActiveComponent).
  bool indexWanted_ = false;
  bool indexed_ = false;
  bool indexChangePending_ = false;
  uint64_t serial_ = 0;
  // Made on the first registration: most components have none, and an empty map in each of
  // tens of thousands spread what the frame reads over more memory.
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> invokables_;
};

}  // namespace engine
