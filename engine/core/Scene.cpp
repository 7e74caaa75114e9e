/*
 * Takes components through Awake, OnEnable, Start, the frame calls, OnDisable and OnDestroy, and
 * owns the objects they hang on. Waking a component queues it for Start, which runs at the head of
 * the next fixed or variable update pass. Destroy only queues; ProcessDestroys runs the callbacks
 * and marks things dead, and Compact then drops the raw pointers to them before freeing memory.
 * Changes of activity are noted on the component and merged into a sorted index when that index is
 * next read.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// Live scenes in creation order; the last is current. Scenes may die in any order (a
// replacement is made before the old one goes), so each removes only itself.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
}  // namespace

Scene::Scene() { LiveScenes().push_back(this); }

Scene::~Scene() {
  // Every OnDisable and OnDestroy runs while all objects still exist; only then is memory freed.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.IsAlive()) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.enableCalled_) {
        // Cleared before the call, so a handler that switches this object off does not cause a
        // second OnDisable.
        c.enableCalled_ = false;
        c.OnDisable();
      }
    }
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.IsAlive()) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.awoken_ && c.IsAlive()) c.OnDestroy();
    }
  }
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  scheduler_.Clear();
  // Child lists hold raw pointers, so they are emptied before any object is freed.
  for (auto& o : objects_) o->transform_.children_.clear();
  objects_.clear();
  systems_.clear();
  systemsFound_.clear();
  std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  // Serials rise with creation, so sorting the index by them gives the same order as walking
  // objects_.
  o->serial_ = ++lastObjectSerial_;
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  }
  return o;
}

void Scene::EndBatch(const std::vector<GameObject*>& roots) {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) {
    // An inner batch wakes with the outermost one, after the outer roots.
    for (GameObject* r : roots) nestedBatchRoots_.push_back(Handle<GameObject>(r));
    return;
  }
  // Held as handles and checked again in the loop, since waking one root may destroy or switch off
  // another before its turn.
  std::vector<Handle<GameObject>> all(roots.begin(), roots.end());
  all.insert(all.end(), nestedBatchRoots_.begin(), nestedBatchRoots_.end());
  nestedBatchRoots_.clear();
  for (auto& h : all) {
    GameObject* r = h.Get();
    if (r && !r->destroyQueued_ && r->activeInHierarchy()) Activate(*r);
  }
}

void Scene::RegisterComponent(Component* c) {
  c->serial_ = ++lastComponentSerial_;
  if (c->owner_->activeInHierarchy()) SetIndexed(*c, true);
  if (c->frameCalls_ & Component::kUpdateCall) updaters_.push_back(c);
  if (c->frameCalls_ & Component::kFixedUpdateCall) fixedUpdaters_.push_back(c);
  if (c->frameCalls_ & Component::kLateUpdateCall) lateUpdaters_.push_back(c);
}

void Scene::SetIndexed(Component& c, bool member) {
  if (c.indexWanted_ == member) return;
  // Only the wish is stored here. An object switched on and off again between two reads leaves one
  // entry in indexChanges_, and SyncActiveIndex then finds wish and index equal and skips it.
  c.indexWanted_ = member;
  if (!c.indexChangePending_) {
    c.indexChangePending_ = true;
    indexChanges_.push_back(&c);
  }
}

void Scene::ReindexSubtree(GameObject& o, bool active) {
  for (auto& c : o.components_) {
    if (c->IsAlive()) SetIndexed(*c, active);
  }
  // A child off by itself is off either way.
  for (Transform* t : o.transform_.children_) {
    if (t->gameObject().activeSelf_) ReindexSubtree(t->gameObject(), active);
  }
}

void Scene::SyncActiveIndex() const {
  if (indexChanges_.empty()) return;
  size_t removed = 0;
  indexScratch_.clear();  // what joins
  for (Component* c : indexChanges_) {
    c->indexChangePending_ = false;
    if (c->indexWanted_ == c->indexed_) continue;
    c->indexed_ = c->indexWanted_;
    IndexEntry key{c->owner_->serial_, c->serial_, c, &typeid(*c)};
    if (c->indexed_) {
      indexScratch_.push_back(key);
    } else {
      // The search still works after earlier removals in this pass: a removed entry loses its
      // component pointer but keeps the serials that the order rests on.
      auto it = std::lower_bound(activeIndex_.begin(), activeIndex_.end(), key);
      if (it != activeIndex_.end() && it->component == c) {
        it->component = nullptr;
        ++removed;
      }
    }
  }
  indexChanges_.clear();
  if (indexScratch_.empty() && removed == 0) return;
  // One merge of what joins into what stays, dropping what left.
  std::sort(indexScratch_.begin(), indexScratch_.end());
  std::vector<IndexEntry>& merged = indexMerged_;
  merged.clear();
  // Exact final size: 5 entries with 2 removed and 1 joining need room for 4.
  merged.reserve(activeIndex_.size() - removed + indexScratch_.size());
  auto in = indexScratch_.begin();
  for (const IndexEntry& e : activeIndex_) {
    if (!e.component) continue;
    while (in != indexScratch_.end() && *in < e) merged.push_back(*in++);
    merged.push_back(e);
  }
  merged.insert(merged.end(), in, indexScratch_.end());
  activeIndex_.swap(merged);
}

void Scene::WakeComponent(Component* c) {
  GameObject& o = *c->owner_;
  o.everActive_ = true;
  if (!c->awoken_) {
    // Set before the call, so waking the component again from inside its own Awake does not repeat
    // it.
    c->awoken_ = true;
    c->Awake();
  }
  if (c->destroyQueued_ || !o.activeInHierarchy()) return;  // Awake may have turned it off
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
    // A component switched off and on before its Start is queued twice; RunPendingStarts passes
    // over the second entry because started_ is set by then.
    if (!c->started_) pendingStart_.push_back(Handle<Component>(c));
  }
}

void Scene::Activate(GameObject& o) {
  o.everActive_ = true;
  // Components added while this runs wake through AddComponent themselves.
  size_t n = o.components_.size();
  for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->destroyQueued_) continue;
    if (!o.activeInHierarchy()) return;
    WakeComponent(c);
  }
  // A copy, because callbacks in a child may move objects and so change the list being walked.
  std::vector<Transform*> children = o.transform_.children_;
  for (Transform* t : children) {
    GameObject& child = t->gameObject();
    if (child.activeSelf_ && !child.destroyQueued_ && o.activeInHierarchy()) Activate(child);
  }
}

void Scene::Deactivate(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    // Done for disabled components too. Pending invokes are left alone here; they are cancelled
    // only on destruction.
    scheduler_.StopAllOf(*c);
  }
  std::vector<Transform*> children = o.transform_.children_;
  for (Transform* t : children) {
    if (t->gameObject().activeSelf_) Deactivate(t->gameObject());
  }
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0) {
    // The object is not marked yet, so look-ups still find it. With time.time at 10 and a delay of
    // 2, it goes in the first ProcessDestroys that sees 12 or more.
    delayedDestroys_.push_back({Handle<GameObject>(object), time.time + delay});
    return;
  }
  // Already going with a parent still counts as a request of its own, in case it moves out.
  if (object->destroyQueued_ &&
      std::any_of(destroyQueue_.begin(), destroyQueue_.end(), [&](auto& h) { return h.Get() == object; })) {
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(*object, subtree);
  // The whole subtree is marked so look-ups skip it at once, but only its root enters the queue.
  for (GameObject* g : subtree) g->destroyQueued_ = true;
  destroyQueue_.push_back(Handle<GameObject>(object));
}

void Scene::Destroy(Component* component) {
  if (!component || !component->IsAlive() || component->destroyQueued_) return;
  // destroyQueued_ stays false until DestroyComponentNow, so the component keeps getting its frame
  // calls until then.
  componentDestroyQueue_.push_back(Handle<Component>(component));
}

void Scene::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* t : o.transform_.children_) CollectSubtree(t->gameObject(), out);
}

// After a queued object changes parent: it goes at the end of the frame only if it, or what it
// now hangs under, was destroyed; a child moved out from under a destroyed parent stays.
void Scene::RefreshDestroyQueued(GameObject& o) {
  std::vector<GameObject*> subtree;
  CollectSubtree(o, subtree);
  Transform* parent = o.transform_.parent();
  bool queued = parent && parent->gameObject().destroyQueued_;
  for (GameObject* g : subtree) g->destroyQueued_ = queued;
  if (queued) return;
  // Clearing the marks above also wiped those of objects destroyed in their own right. If B leaves
  // a destroyed parent while its child C was itself destroyed, B stays, but C and all below it are
  // marked again.
  for (auto& h : destroyQueue_) {
    GameObject* root = h.Get();
    if (!root || !root->transform_.IsChildOf(o.transform_)) continue;
    std::vector<GameObject*> doomed;
    CollectSubtree(*root, doomed);
    for (GameObject* g : doomed) g->destroyQueued_ = true;
  }
}

void Scene::ProcessDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.object && time.time >= d.due) {
      Destroy(d.object.Get());
      d.object.Reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  // OnDestroy handlers may destroy more: keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out first, because handlers may add to it during the loop; what they add
    // is taken in the next round.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : comps) {
      if (Component* c = h.Get()) DestroyComponentNow(*c);
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objs) {
      if (GameObject* o = h.Get()) DestroyNow(*o);
    }
  }
  // Freeing waits until every round is over, so the pointers used in the loops above stay valid
  // throughout.
  if (needsCompact_) Compact();
}

void Scene::DestroyComponentNow(Component& c) {
  c.destroyQueued_ = true;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  scheduler_.StopAllOf(c);
  scheduler_.CancelInvokes(c, nullptr);
  if (c.awoken_) c.OnDestroy();
  SetIndexed(c, false);
  c.MarkDead();
  // An object that loses two components is listed twice. Compact finds nothing left to remove the
  // second time, so stayAskers_ is not lowered twice.
  lostComponents_.push_back(c.owner_);
  needsCompact_ = true;
}

// Works in passes over the whole subtree: every OnDisable comes before the first OnDestroy, and
// the systems are told while the objects are still alive. Components are walked by index because a
// handler may add one and make the vector grow.
void Scene::DestroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* g : subtree) g->destroyQueued_ = true;
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroyQueued_ = true;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      scheduler_.StopAllOf(*c);
      scheduler_.CancelInvokes(*c, nullptr);
      // A component destroyed on its own earlier in this ProcessDestroys is dead but still in the
      // list, and has had its OnDestroy.
      if (c->awoken_ && c->IsAlive()) c->OnDestroy();
    }
  }
  for (auto& s : systems_) {
    for (GameObject* g : subtree) s->OnObjectDestroyed(*g);
  }
  // Only the link to the surviving parent needs cutting; links inside the subtree go with it.
  root.transform_.DetachFromParent();
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      SetIndexed(*c, false);
      c->MarkDead();
    }
    g->MarkDead();
  }
  needsCompact_ = true;
}

void Scene::Compact() {
  needsCompact_ = false;
  SyncActiveIndex();  // before what left it is freed
  auto gone = [](Component* c) { return !c->IsAlive() || !c->owner_->IsAlive(); };
  // The lists are cleaned while the flags behind their raw pointers can still be read, so this
  // must come before anything is freed.
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) std::erase_if(*list, gone);
  std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h; });
  // Nothing is freed before this point, so every object noted is still in memory.
  for (GameObject* o : lostComponents_) {
    if (!o->IsAlive()) continue;
    std::erase_if(o->components_, [o](const std::unique_ptr<Component>& c) {
      if (c->IsAlive()) return false;
      if (c->frameCalls_ & Component::kStayCallsAsked) --o->stayAskers_;
      return true;
    });
  }
  lostComponents_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_) {
    if (!o->destroyQueued_ && o->activeInHierarchy() && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->destroyQueued_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_) {
    if (!o->destroyQueued_ && o->activeInHierarchy() && o->name_ == name) return o.get();
  }
  return nullptr;
}

void Scene::RunPendingStarts() {
  // A Start may wake further components; they are started in the same call, before the update pass
  // that follows.
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : pending) {
      Component* c = h.Get();
      // A component that is off now loses its place here, but WakeComponent queues it again when
      // it is next enabled.
      if (!c || c->started_ || c->destroyQueued_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// Calls f on each component that gets frame calls: started, enabled, on an active object,
// not being destroyed. Components added during the pass wait for the next one.
template <class F>
void Scene::ForEachRunnable(const std::vector<Component*>& list, F&& f) {
  // The list is read by index up to a fixed count, since a component added by f may make the
  // vector reallocate.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->enableCalled_ || c->destroyQueued_ || !c->IsAlive()) continue;
    f(*c);
  }
}

void Scene::RunFixedUpdate() {
  RunPendingStarts();
  ForEachRunnable(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunPendingStarts();
  ForEachRunnable(updaters_, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  // No pending Starts are run here, so a component still waiting for its Start is passed over.
  ForEachRunnable(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

}  // namespace engine
