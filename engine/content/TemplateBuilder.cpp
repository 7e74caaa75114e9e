/*
 * Walks a template tree depth first, creating each object before its children, and reads
 * properties and component fields through the same codecs whether or not there is a scene.
 * Problems go to the shared ReadContext and the walk carries on. References that codecs defer are
 * not resolved here: the caller needs the finished tree for a BuiltScope, and must keep the tree
 * alive until the resolvers have run, because they may write into its components.
 */
#include "engine/content/TemplateBuilder.h"

#include <algorithm>

#include "engine/content/Codecs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplatePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace engine {

// The first node passed in becomes root_ and the recursive calls leave it alone, so template
// checks deep in the tree still see the whole template. Use one builder per tree.
BuiltNode TemplateBuilder::Build(const NodeDescription& desc, Transform* parent) {
  if (!root_) root_ = &desc;
  BuiltNode node;
  node.name = desc.name.empty() ? "GameObject" : desc.name;
  if (scene_) node.object = scene_->CreateObject(node.name, parent);
  ApplyProperties(desc, node.object);
  AddComponents(desc, node);
  Transform* self = node.object ? &node.object->transform() : nullptr;
  node.children.reserve(desc.children.size());
  for (const NodeDescription& child : desc.children) node.children.push_back(Build(child, self));
  return node;
}

void TemplateBuilder::ApplyProperties(const NodeDescription& desc, GameObject* o) {
  for (const auto& [key, v] : desc.properties) {
    // A merged value may come from another file, so errors are reported at its own place.
    ReadContext::At at(ctx_, v.where);
    if (key == "tag") {
      std::string tag;
      if (!FieldCodec<std::string>::Read(v.value, tag, ctx_)) continue;
      if (!Tags::IsKnown(tag)) ctx_.Error("unknown tag '" + tag + "' (declare it in the tags of project.json)");
      else if (o) o->SetTag(tag);
    } else if (key == "layer") {
      Layer layer;
      if (FieldCodec<Layer>::Read(v.value, layer, ctx_) && o) o->SetLayer(layer.value);
    } else if (key == "active") {
      bool active = true;
      if (FieldCodec<bool>::Read(v.value, active, ctx_) && o) o->SetActive(active);
    } else {
      Vec3 value;
      // The read comes before the test for an object, so a bad value is reported even when only
      // checking.
      if (!FieldCodec<Vec3>::Read(v.value, value, ctx_) || !o) continue;
      if (key == "position") o->transform().SetLocalPosition(value);
      else if (key == "rotation") o->transform().SetLocalEulerAngles(value);
      else if (key == "scale") o->transform().SetLocalScale(value);
    }
  }
}

void TemplateBuilder::AddComponents(const NodeDescription& desc, BuiltNode& node) {
  for (const ComponentDescription& c : desc.components) {
    ReadContext::At at(ctx_, c.where);
    const ComponentType* type = ComponentRegistry::Instance().Find(c.type);
    if (!type) {
      ctx_.Error("unknown component type '" + c.type + "'");
      continue;
    }
    std::unique_ptr<Component> component = type->create();
    // Field readers cast this void pointer straight back to the declaring type, so they get the
    // pointer from self, not the Component base pointer.
    void* fields = type->self(component.get());
    for (const auto& [name, v] : c.fields) {
      ReadContext::At fieldAt(ctx_, v.where);
      if (const FieldInfo* f = type->FindField(name)) f->read(fields, v.value, ctx_);
      else UnknownFieldError(type->fields, name, type->name, ctx_);
    }
    ReportMissingRequired(*type, c);
    // Runs after all fields are read, so a check can compare several of them, but values set by
    // deferred resolvers are still unset. The template check runs only if the first found nothing,
    // giving at most one problem per field here.
    for (const FieldInfo& f : type->fields) {
      std::string problem = f.check ? f.check(fields, ctx_) : "";
      if (problem.empty() && f.templateCheck && root_) problem = f.templateCheck(c, *root_);
      if (!problem.empty()) {
        ReadContext::Step step(ctx_, f.name);
        ctx_.Error(problem);
      }
    }
    // Only an explicit false has an effect; a missing value keeps the component's own default.
    if (c.enabled && !*c.enabled) component->SetEnabled(false);
    // The raw pointer is taken before ownership moves on below. Both lists grow together, because
    // NamedComponentAt matches them by index; a component of unknown type enters neither.
    node.components.push_back(component.get());
    node.componentNames.push_back(c.name);
    // Added inside the caller's batch: nothing wakes until the whole instance exists.
    if (node.object) node.object->AddComponent(std::move(component));
    else node.samples.push_back(std::move(component));
  }
}

// Looks at the content rather than the object, where a default could not be told from a given
// value. Null and "" count as missing, while 0 and false count as given.
void TemplateBuilder::ReportMissingRequired(const ComponentType& type, const ComponentDescription& c) {
  for (const FieldInfo& f : type.fields) {
    if (!f.required) continue;
    auto given = std::find_if(c.fields.begin(), c.fields.end(), [&](const auto& kv) { return kv.first == f.name; });
    bool empty = given == c.fields.end() || given->second.value.is_null() ||
                 (given->second.value.is_string() && given->second.value.get_ref<const std::string&>().empty());
    if (empty) ctx_.Error(type.name + " needs '" + f.name + "'");
  }
}

const BuiltNode* BuiltScope::Lookup(std::string_view path) const { return FollowTemplatePath(root_, path); }

GameObject* BuiltScope::Find(std::string_view path) const {
  const BuiltNode* node = Lookup(path);
  return node ? node->object : nullptr;
}

// An empty list can mean an unknown path or an object without components; Has tells them apart.
std::vector<Component*> BuiltScope::ComponentsAt(std::string_view path) const {
  const BuiltNode* node = Lookup(path);
  return node ? node->components : std::vector<Component*>();
}

// The first match wins if names repeat, and an empty name finds the first unnamed component.
Component* BuiltScope::NamedComponentAt(std::string_view path, std::string_view name) const {
  const BuiltNode* node = Lookup(path);
  if (!node) return nullptr;
  for (size_t i = 0; i < node->components.size(); ++i) {
    if (node->componentNames[i] == name) return node->components[i];
  }
  return nullptr;
}

}  // namespace engine
