// The scene: owns every object, runs the lifecycle, answers look-ups and keeps the time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// A service of the frame loop that is not a component: physics, drawing, input, audio.
// Each phase is called by GameLoop in the order the systems were added.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame(Scene& scene) {}              // read input devices
  virtual void FixedStep(Scene& scene, float dt) {}     // after FixedUpdate: simulate, deliver contacts
  virtual void Update(Scene& scene, float dt) {}        // after Update and the scheduler
  virtual void LateUpdate(Scene& scene, float dt) {}    // after LateUpdate
  virtual void Render(Scene& scene) {}                  // skipped by headless loops without a renderer
  virtual void EndFrame(Scene& scene) {}                // after end-of-frame destruction
  // Called just before an object is destroyed, so systems can drop what they hold for it.
  virtual void OnObjectDestroyed(GameObject& object) {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene most recently created and still alive; managers' Instance looks here.
  static Scene* Current();

  // A new, active object under `parent` (or at the root). Outside a creation batch its
  // components wake as they are added.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

  // Objects created between BeginBatch and EndBatch wake together at EndBatch: every
  // creation call of the batch runs before any of its Starts. Batches nest.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch(const std::vector<GameObject*>& roots);
  bool InBatch() const { return batchDepth_ > 0; }

  // Destruction takes effect at the end of the frame (or after `delay` seconds of game
  // time). Children go with their parent. Until then the object answers as usual.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  // Runs destruction now; used by the frame loop at the end of each frame and by tests.
  void ProcessDestroys();

  // Look-ups over live objects, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyQueued_) continue;
      // Components first: most objects have none of the type, and their hierarchy is not walked.
      size_t before = out.size();
      for (auto& c : o->components_) {
        if (c->destroyQueued_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      if (out.size() != before && !includeInactive && !o->activeInHierarchy()) out.resize(before);
    }
    return out;
  }
  // Every live component of every active object, in creation order (objects in the order they
  // were made, each one's components in the order they were added), to `visit`: one pass for a
  // look-up that wants several types at once. It goes through the index of components on
  // active objects, so the thousands of inactive ones (pooled wounds, spent emitters) cost
  // nothing. `visit` may change the scene; what it adds or turns on is seen by the next pass.
  template <class F>
  void ForEachActiveComponent(F&& visit) const {
    ForEachActiveComponentOf([](const std::type_info&, Component&) { return true; }, std::forward<F>(visit));
  }
  // The same for the components whose type `wants(type, component)` accepts, asked before the
  // component itself is looked at, so a look-up for a few types passes over the others without
  // reading them; `wants` should need the component only on meeting a type for the first time.
  template <class W, class F>
  void ForEachActiveComponentOf(W&& wants, F&& visit) const {
    SyncActiveIndex();
    // The components wanted lie all over memory, so reading them is mostly waiting for it: each
    // entry is asked about a few steps ahead, a wanted component's first lines are fetched
    // then, and its object's a few steps later, once the component has come.
    constexpr size_t kAhead = 16, kObjectAhead = 8, kRing = 32;
    bool wanted[kRing] = {};
    size_t asked = 0;
    for (size_t i = 0; i < activeIndex_.size(); ++i) {
      const IndexEntry* index = activeIndex_.data();
      const size_t n = activeIndex_.size();
      for (; asked < n && asked <= i + kAhead; ++asked) {
        const IndexEntry& a = index[asked];
        bool w = a.component && wants(*a.type, *a.component);
        wanted[asked % kRing] = w;
        if (w) {
          const char* bytes = reinterpret_cast<const char*>(a.component);
          for (int line = 0; line < 3; ++line) __builtin_prefetch(bytes + 64 * line);
        }
      }
      if (i + kObjectAhead < asked && wanted[(i + kObjectAhead) % kRing]) {
        __builtin_prefetch(index[i + kObjectAhead].component->owner_);
      }
      if (!wanted[i % kRing]) continue;
      Component* c = index[i].component;
      if (!c->destroyQueued_ && !c->owner_->destroyQueued_) visit(c);
      // A visit that brought the index up to date moved its entries: ask again from the next.
      if (activeIndex_.data() != index || activeIndex_.size() != n) asked = i + 1;
    }
  }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;  // first active object with that name
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  TimeState time;
  Scheduler& scheduler() { return scheduler_; }

  // Systems, reachable by type.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    systemsFound_.clear();
    return raw;
  }
  // Remembered by type, absent ones too: thousands of components ask each frame.
  template <class T>
  T* GetSystem() const {
    const std::type_info* type = &typeid(T);
    for (const auto& [t, s] : systemsFound_) {
      if (*t == *type) return static_cast<T*>(s);
    }
    T* found = nullptr;
    for (auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    systemsFound_.emplace_back(type, found);
    return found;
  }
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // Phases of a frame; GameLoop calls them in order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void RegisterComponent(Component* c);
  void WakeComponent(Component* c);
  void Activate(GameObject& o);
  void Deactivate(GameObject& o);
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);
  void RefreshDestroyQueued(GameObject& o);
  void Compact();
  template <class F>
  void ForEachRunnable(const std::vector<Component*>& list, F&& f);
  // The index of components on objects active in the hierarchy. Membership is marked on the
  // component as activity changes and applied to the index when it is next read.
  void SetIndexed(Component& c, bool member);
  void ReindexSubtree(GameObject& o, bool active);
  void SyncActiveIndex() const;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The attached components whose type does something in each frame call, in attach order.
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<GameObject>> nestedBatchRoots_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    float due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  // Each asked-for type with the system it found (a pointer to T, held as void*).
  mutable std::vector<std::pair<const std::type_info*, void*>> systemsFound_;
  Scheduler scheduler_;
  int batchDepth_ = 0;
  bool needsCompact_ = false;
  // Living objects that lost a component since the last compaction (freed objects go whole).
  std::vector<GameObject*> lostComponents_;
  // Numbers given to objects as they are made and to components as they are added; the pair
  // orders components as a walk over the objects and their components would.
  uint64_t lastObjectSerial_ = 0;
  uint64_t lastComponentSerial_ = 0;
  struct IndexEntry {
    uint64_t object;
    uint64_t serial;
    Component* component;  // null once removed, until the next merge
    const std::type_info* type;
    bool operator<(const IndexEntry& o) const { return object != o.object ? object < o.object : serial < o.serial; }
  };
  mutable std::vector<IndexEntry> activeIndex_;  // sorted
  mutable std::vector<IndexEntry> indexScratch_, indexMerged_;  // kept so a merge allocates nothing
  mutable std::vector<Component*> indexChanges_;  // whose membership may differ from the index
};

// The host's free functions, acting on the object's own scene.
inline void Destroy(GameObject* object, float delay = 0) {
  if (object) object->scene().Destroy(object, delay);
}
inline void Destroy(Component* component) {
  if (component) component->scene().Destroy(component);
}

}  // namespace engine
