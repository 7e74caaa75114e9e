// Turns a merged template tree into objects under a parent, or, without a scene, only checks
// that it would: every component type, field, value and reference is read the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/content/TemplateNode.h"

namespace engine {

class Component;
struct ComponentType;
class GameObject;
class Scene;
class Transform;

struct BuiltNode {
  std::string name;
  GameObject* object = nullptr;                      // when building
  std::vector<std::unique_ptr<Component>> samples;   // when checking: detached, then dropped
  std::vector<Component*> components;                // the node's components, either way
  std::vector<std::string> componentNames;           // their content names, "" for none
  std::vector<BuiltNode> children;
};

class TemplateBuilder {
 public:
  // With a scene, objects are created in it (the caller holds the batch open); without, only checked.
  TemplateBuilder(ReadContext& ctx, Scene* scene) : ctx_(ctx), scene_(scene) {}
  BuiltNode Build(const NodeDescription& desc, Transform* parent);

 private:
  void ApplyProperties(const NodeDescription& desc, GameObject* object);
  void AddComponents(const NodeDescription& desc, BuiltNode& node);
  void ReportMissingRequired(const ComponentType& type, const ComponentDescription& c);

  ReadContext& ctx_;
  Scene* scene_;
  const NodeDescription* root_ = nullptr;  // of the tree being built, for the template checks
};

// Resolves paths of a built (or checked) tree by object names.
class BuiltScope : public ReferenceScope {
 public:
  explicit BuiltScope(const BuiltNode& root) : root_(root) {}
  bool Has(std::string_view path) const override { return Lookup(path) != nullptr; }
  GameObject* Find(std::string_view path) const override;
  std::vector<Component*> ComponentsAt(std::string_view path) const override;
  Component* NamedComponentAt(std::string_view path, std::string_view name) const override;

 private:
  const BuiltNode* Lookup(std::string_view path) const;
  const BuiltNode& root_;
};

}  // namespace engine
