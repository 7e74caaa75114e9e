/*
 * Reads a template's JSON into a tree of descriptions and lays one such tree over another.
 * ReadNodeDescription and ReadChildren call each other down the tree, storing each value raw
 * beside the context's location at that moment, so the Step for a key has to be open before its
 * value is stored. A problem is reported and reading goes on with the next part.
 * MergeNodeDescription then edits the base in place and moves what it needs out of the derived
 * tree.
 */
#include "engine/content/TemplateNode.h"

#include <algorithm>

#include "engine/content/Codecs.h"

namespace engine {

using nlohmann::json;

namespace {

// Keys stored unread in NodeDescription::properties. The name is kept apart because merging
// matches children by it. The error text in ReadNodeDescription lists these keys too and has to be
// kept in step.
constexpr const char* kProperties[] = {"tag", "layer", "active", "position", "rotation", "scale"};

bool IsProperty(const std::string& key) {
  return std::any_of(std::begin(kProperties), std::end(kProperties), [&](const char* p) { return key == p; });
}

// The label of an array element in paths: a child's name, a component's type.
std::string Label(const json& j, const char* key) {
  // Labels are made before an element's form is checked, so anything may arrive here; whatever has
  // no string under the key gets an empty label.
  if (!j.is_object()) return {};
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A bad component is left out while the rest are kept, so positions in node.components can be
// lower than in the file. Reported paths use the file's index.
void ReadComponents(const json& list, ReadContext& ctx, NodeDescription& node) {
  ReadContext::Step step(ctx, "components");
  if (!list.is_array()) {
    ExpectedError(ctx, "a list of components", list);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    ReadContext::Step element(ctx, i, Label(c, "type"));
    if (!c.is_object()) {
      ExpectedError(ctx, "a component {\"type\": ...}", c);
      continue;
    }
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      ctx.Error("a component needs a \"type\" naming its component type");
      continue;
    }
    ComponentDescription component;
    component.type = type->get<std::string>();
    // Taken while only the element's step is open, so it names the component and not one of its
    // fields.
    component.where = ctx.location();
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      ReadContext::Step field(ctx, it.key());
      if (it.key() == "name") {
        if (it->is_string()) component.name = it->get<std::string>();
        else ExpectedError(ctx, "a string", *it);
        continue;
      }
      if (it.key() == "enabled") {
        // On a bad value the optional stays unset, and a merge then keeps what the base says.
        if (it->is_boolean()) component.enabled = it->get<bool>();
        else ExpectedError(ctx, "true or false", *it);
        continue;
      }
      // Any other key is taken as a field without checking that the type has it; the value is
      // copied with its own place for later messages.
      component.fields.emplace_back(it.key(), SourcedValue{it.value(), ctx.location()});
    }
    node.components.push_back(std::move(component));
  }
}

void ReadChildren(const json& list, ReadContext& ctx, NodeDescription& node) {
  ReadContext::Step step(ctx, "children");
  if (!list.is_array()) {
    ExpectedError(ctx, "a list of child objects", list);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    ReadContext::Step element(ctx, i, Label(list[i], "name"));
    // Checked here although ReadNodeDescription checks too: that one would report the problem but
    // return an empty node, which would then be added as a nameless child.
    if (!list[i].is_object()) {
      ExpectedError(ctx, "an object node", list[i]);
      continue;
    }
    node.children.push_back(ReadNodeDescription(list[i], ctx));
  }
}

// The index of the n-th element of `list` that `matches`, or list.size().
template <class T, class F>
size_t NthMatch(const std::vector<T>& list, size_t n, F&& matches) {
  // The count n drops only on a match, because && skips the decrement otherwise. For the list A,
  // B, A with n = 1 and A wanted, index 0 lowers n to 0 and index 2 is returned.
  for (size_t i = 0; i < list.size(); ++i) {
    if (matches(list[i]) && n-- == 0) return i;
  }
  return list.size();
}

}  // namespace

NodeDescription ReadNodeDescription(const json& j, ReadContext& ctx) {
  NodeDescription node;
  node.where = ctx.location();
  if (!j.is_object()) {
    ExpectedError(ctx, "an object node", j);
    return node;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name") {
      ReadContext::Step step(ctx, key);
      if (it->is_string()) node.name = it->get<std::string>();
      else ExpectedError(ctx, "a string", *it);
    } else if (key == "components") {
      ReadComponents(*it, ctx, node);
    } else if (key == "children") {
      ReadChildren(*it, ctx, node);
    } else if (IsProperty(key)) {
      ReadContext::Step step(ctx, key);
      node.properties[key] = SourcedValue{*it, ctx.location()};
    } else {
      ReadContext::Step step(ctx, key);
      ctx.Error("unknown object property '" + key +
                "' (name, tag, layer, active, position, rotation, scale, components, children)");
    }
  }
  return node;
}

void MergeNodeDescription(NodeDescription& base, NodeDescription derived) {
  // An empty name means none was given, so a derived template can rename a node but not blank its
  // name.
  if (!derived.name.empty()) base.name = std::move(derived.name);
  for (auto& [key, value] : derived.properties) base.properties[key] = std::move(value);

  // Counts how many components of each type the derived node has shown so far. With a base of
  // Joint, Box and a derived Joint, Joint, the first has n = 0 and merges into index 0; the second
  // has n = 1, finds no match and is added at index 2. An added component is never matched by a
  // later one, whose n is already past it.
  std::map<std::string, size_t> seenTypes;
  for (ComponentDescription& c : derived.components) {
    size_t n = seenTypes[c.type]++;
    size_t match = NthMatch(base.components, n, [&](const ComponentDescription& b) { return b.type == c.type; });
    if (match == base.components.size()) {
      base.components.push_back(std::move(c));
      continue;
    }
    if (!c.name.empty()) base.components[match].name = std::move(c.name);
    // Only a stated value overrides, so leaving "enabled" out keeps a base's false.
    if (c.enabled) base.components[match].enabled = c.enabled;
    auto& fields = base.components[match].fields;
    for (auto& [name, value] : c.fields) {
      const std::string& key = name;  // a binding itself cannot be captured by every compiler we build with
      auto it = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.first == key; });
      // The value is replaced whole along with its place: a nested object or array is not merged
      // element by element. An overridden field keeps its position in the list, and new ones go to
      // the end.
      if (it != fields.end()) it->second = std::move(value);
      else fields.emplace_back(name, std::move(value));
    }
  }

  std::map<std::string, size_t> seenNames;
  for (NodeDescription& child : derived.children) {
    // Starts as "no match", so an unnamed child is always added, even when the base has unnamed
    // children too.
    size_t match = base.children.size();
    if (!child.name.empty()) {
      size_t n = seenNames[child.name]++;
      match = NthMatch(base.children, n, [&](const NodeDescription& b) { return b.name == child.name; });
    }
    if (match == base.children.size()) base.children.push_back(std::move(child));
    else MergeNodeDescription(base.children[match], std::move(child));
  }
}

}  // namespace engine
