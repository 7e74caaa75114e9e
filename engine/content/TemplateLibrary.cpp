/*
 * Turns stored template documents into live object trees. Merge follows the extends chain down to
 * the base and lays each template over the one it extends; Resolve caches the merged tree with the
 * problems found on the way; Validate and Instantiate hand that tree to a TemplateBuilder.
 * Building has two steps: Build makes the tree, then RunDeferred does what had to wait until the
 * whole tree was there. The cache fills on demand and is emptied when the documents change, so a
 * pointer from Resolve lasts only until the next Add or Clear.
 */
#include "engine/content/TemplateLibrary.h"

#include <algorithm>
#include <set>

#include "engine/content/Codecs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/TemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

void TemplateLibrary::Add(std::string id, std::string file, json document) {
  // The whole cache goes, not just this id's entry, because other cached trees may have merged
  // this template in: a new "dolls/base" would otherwise live on unchanged inside "dolls/ragdoll".
  resolved_.clear();
  files_.insert_or_assign(std::move(id), File{std::move(file), std::move(document)});
}

void TemplateLibrary::Clear() {
  files_.clear();
  resolved_.clear();
}

std::vector<std::string> TemplateLibrary::ids() const {
  std::vector<std::string> out;
  for (const auto& [id, f] : files_) out.push_back(id);
  return out;
}

// Merges afresh on each call, since a const method can't fill the cache through Resolve. A base's
// types come before those a derived template adds, and a type carried twice is listed twice.
std::vector<std::string> TemplateLibrary::RootComponentTypes(std::string_view id) const {
  std::vector<std::string> out;
  if (!Contains(id)) return out;
  // Problems of form are the template's own and are reported when it is checked.
  ReadContext quiet;
  std::vector<std::string> chain;
  for (const ComponentDescription& c : Merge(std::string(id), chain, quiet).components) out.push_back(c.type);
  return out;
}

// Answers by making a throwaway component, so the type's constructor runs but the sample is never
// added to an object. A type the registry makes nothing for counts as false.
bool TemplateLibrary::CreatesA(const std::string& type, bool (*is)(Component*)) {
  std::unique_ptr<Component> sample = ComponentRegistry::Instance().Create(type);
  return sample && is(sample.get());
}

void TemplateLibrary::PrepareContext(ReadContext& ctx) const {
  ctx.SetAssets(&database_.assets());
  ctx.SetDatabase(&database_);
}

// The id must be in files_, as the look-up is not checked; callers ask Contains first. The chain
// holds the ids whose bases are still being merged, outermost first, and is back to its old
// content on return.
NodeDescription TemplateLibrary::Merge(const std::string& id, std::vector<std::string>& chain, ReadContext& ctx) const {
  const File& f = files_.find(id)->second;
  ReadContext::At at(ctx, {f.file, {}});
  NodeDescription node;
  if (!f.document.is_object()) {
    ExpectedError(ctx, "a template object {\"root\": ...}", f.document);
    return node;
  }
  for (auto it = f.document.begin(); it != f.document.end(); ++it) {
    if (it.key() == "extends" || it.key() == "root") continue;
    ReadContext::Step step(ctx, it.key());
    ctx.Error("unknown template property '" + it.key() + "' (extends, root)");
  }

  // Pushed only after the early return above, so that each push meets the pop below.
  chain.push_back(id);
  bool hasBase = false;
  if (auto ext = f.document.find("extends"); ext != f.document.end()) {
    ReadContext::Step step(ctx, "extends");
    if (!ext->is_string()) {
      ExpectedError(ctx, "a template id", *ext);
    } else if (std::string base = ext->get<std::string>(); !Contains(base)) {
      ctx.Error("unknown template '" + base + "'");
    } else if (auto loop = std::find(chain.begin(), chain.end(), base); loop != chain.end()) {
      // Only the loop itself is named, not the way into it: with the chain c, a, b and b extending
      // a, the text is "extends loop: a -> b -> a". Without this check the recursion would never
      // end.
      std::string cycle;
      for (auto it = loop; it != chain.end(); ++it) cycle += *it + " -> ";
      ctx.Error("extends loop: " + cycle + base);
    } else {
      node = Merge(base, chain, ctx);
      hasBase = true;
    }
  }
  chain.pop_back();

  // A template without a root still yields its base's tree, or an empty node if it has no base.
  auto root = f.document.find("root");
  if (root == f.document.end()) {
    ctx.Error("a template needs a \"root\" object");
    return node;
  }
  ReadContext::Step step(ctx, "root");
  NodeDescription own = ReadNodeDescription(*root, ctx);
  // When the base is missing or loops, the template's own root stands alone, so its problems are
  // still found.
  if (hasBase) MergeNodeDescription(node, std::move(own));
  else node = std::move(own);
  return node;
}

// The returned pointer stays good while other templates are resolved, since a std::map does not
// move its elements. A tree with problems is cached like any other, together with those problems.
const TemplateLibrary::Resolved* TemplateLibrary::Resolve(std::string_view id) {
  if (auto it = resolved_.find(id); it != resolved_.end()) return &it->second;
  if (!Contains(id)) return nullptr;
  std::string key(id);
  ReadContext ctx;
  std::vector<std::string> chain;
  Resolved r;
  // The name is still empty after this only if neither the template nor anything it extends gives
  // one. An id without a slash is then used whole, because npos + 1 wraps to 0.
  r.root = Merge(key, chain, ctx);
  // Unnamed roots take the file's name: "dolls/ragdoll" makes "ragdoll".
  if (r.root.name.empty()) r.root.name = key.substr(key.rfind('/') + 1);
  r.errors = ctx.TakeErrors();
  return &resolved_.emplace(std::move(key), std::move(r)).first->second;
}

std::vector<std::string> TemplateLibrary::Validate() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  // A base's problem shows through every template that extends it; report it once.
  auto add = [&](const std::vector<std::string>& errors) {
    for (const std::string& e : errors) {
      if (seen.insert(e).second) out.push_back(e);
    }
  };
  for (const auto& [id, f] : files_) {
    // Never null here, as the id comes from files_ itself.
    const Resolved* r = Resolve(id);
    add(r->errors);
    ReadContext ctx;
    PrepareContext(ctx);
    // There is no scene and no parent: the tree is built to find problems in its values. They
    // collect in this context, not in the cached entry, which keeps only problems of form.
    BuiltNode root = TemplateBuilder(ctx, nullptr).Build(r->root, nullptr);
    ctx.RunDeferred(BuiltScope(root));
    add(ctx.errors());
  }
  return out;
}

GameObject* TemplateLibrary::Instantiate(std::string_view id, Transform* parent) {
  Scene* scene = parent ? &parent->gameObject().scene() : Scene::Current();
  if (!scene) {
    Log::Write(LogLevel::Error, "can't create template '" + std::string(id) + "': there is no scene");
    return nullptr;
  }
  return Instantiate(id, *scene, parent);
}

GameObject* TemplateLibrary::Instantiate(std::string_view id, Scene& scene, Transform* parent) {
  // Must be asked before Resolve, which fills the cache and would make each template look known. A
  // template that Validate has already resolved is not fresh either, and Validate has returned its
  // problems.
  bool fresh = resolved_.find(id) == resolved_.end();
  const Resolved* r = Resolve(id);
  if (!r) {
    Log::Write(LogLevel::Error, "can't create template '" + std::string(id) + "': unknown template");
    return nullptr;
  }
  // Problems of form are the template's, not this instance's: say them once.
  if (fresh) {
    for (const std::string& e : r->errors) Log::Write(LogLevel::Error, e);
  }
  ReadContext ctx;
  PrepareContext(ctx);
  // The batch opens before the build and ends after the deferred work, so nothing wakes while
  // fields or references are still being set. Ending it before RunDeferred would let Awake see a
  // half-wired tree.
  scene.BeginBatch();
  BuiltNode root = TemplateBuilder(ctx, &scene).Build(r->root, parent);
  ctx.RunDeferred(BuiltScope(root));
  // Unlike problems of form, these are logged for each instance, since each build finds them anew.
  for (const std::string& e : ctx.errors()) Log::Write(LogLevel::Error, e);
  scene.EndBatch({root.object});
  return root.object;
}

GameObject* TemplateLibrary::InstantiateAt(std::string_view id, Transform* parent, Vec3 position,
                                           std::optional<Vec3> eulerAngles, std::optional<Vec3> localScale) {
  GameObject* o = Instantiate(id, parent);
  if (!o) return nullptr;
  // The pose is set after Instantiate returns, so unless the caller holds a batch open, Awake has
  // already run at the template's own pose.
  Transform& t = o->transform();
  t.SetPosition(position);
  if (eulerAngles) t.SetEulerAngles(*eulerAngles);
  if (localScale) t.SetLocalScale(*localScale);
  return o;
}

}  // namespace engine
