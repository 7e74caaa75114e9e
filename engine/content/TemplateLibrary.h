// Object templates by id: the path of the file below content/ without ".json".
//
//   {"extends": "dolls/base",                       // optional; see TemplateNode.h for merging
//    "root": {"name": "Ragdoll", "tag": "Untagged", "layer": "Default", "active": true,
//             "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//             "components": [{"type": "Ragdoll2D", "walkForce": 12}],
//             "children": [{"name": "Torso", ...}]}}
//
// An instance is built under its parent at the template's own pose, with every field and
// reference set, and wakes as one batch (all Awakes before any Start); only then may the
// caller move, turn and scale it, which InstantiateAt does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/TemplateNode.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class ContentDatabase;
class GameObject;
class Scene;
class Transform;

class TemplateLibrary {
 public:
  // Reads ids of other assets and records through `database`.
  explicit TemplateLibrary(const ContentDatabase& database) : database_(database) {}

  // Adds (or replaces) the template `id` read from `file`, which names it in problems.
  void Add(std::string id, std::string file, nlohmann::json document);
  void Clear();
  bool Contains(std::string_view id) const { return files_.find(id) != files_.end(); }
  std::vector<std::string> ids() const;
  // Whether the root of template `id` (with what it extends) carries a component of type T or
  // of a type derived from it; false for an unknown id. For checks of template fields.
  template <class T>
  bool RootCarries(std::string_view id) const {
    for (const std::string& type : RootComponentTypes(id)) {
      if (CreatesA(type, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })) return true;
    }
    return false;
  }

  // Checks every template without a scene: form, extends, component types, fields, values,
  // references inside the tree, template ids, layers and tags. Each problem once, as
  // "file: path: problem".
  std::vector<std::string> Validate();

  // A new instance under `parent`, in the parent's scene (at the root of the current scene
  // when `parent` is nullptr); nullptr, logged, for an unknown id. Problems found while
  // building are logged and the bad values skipped. Called inside a batch the caller holds
  // open, the instance wakes with that batch (which must then be ended with its root, unless
  // the root's parent is among the batch's roots).
  GameObject* Instantiate(std::string_view id, Transform* parent);
  GameObject* Instantiate(const TemplateRef& ref, Transform* parent) { return Instantiate(ref.id, parent); }
  GameObject* Instantiate(std::string_view id, Scene& scene, Transform* parent = nullptr);
  // Instantiates, then moves the root to the world `position`, turns it to the world Euler
  // angles and sets its local scale (each only when given).
  GameObject* InstantiateAt(std::string_view id, Transform* parent, Vec3 position,
                            std::optional<Vec3> eulerAngles = std::nullopt,
                            std::optional<Vec3> localScale = std::nullopt);

 private:
  std::vector<std::string> RootComponentTypes(std::string_view id) const;
  static bool CreatesA(const std::string& type, bool (*is)(Component*));

  struct File {
    std::string file;
    nlohmann::json document;
  };
  struct Resolved {
    NodeDescription root;
    std::vector<std::string> errors;
  };
  // The merged tree of `id`, cached; nullptr for an unknown id.
  const Resolved* Resolve(std::string_view id);
  NodeDescription Merge(const std::string& id, std::vector<std::string>& chain, ReadContext& ctx) const;
  void PrepareContext(ReadContext& ctx) const;

  const ContentDatabase& database_;
  std::map<std::string, File, std::less<>> files_;
  std::map<std::string, Resolved, std::less<>> resolved_;
};

}  // namespace engine
