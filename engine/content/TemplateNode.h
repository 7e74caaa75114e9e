// A template's object tree as read from its file and merged over the template it extends.
// Every value remembers the file and place it came from, so that a problem in a value a
// derived template overrides is reported in the derived file.
//
// Extends merge rule: the derived node's properties (name, tag, layer, active, position,
// rotation, scale) replace the base's; the n-th component of a type in the derived node merges
// its fields into the n-th component of that type in the base node (field by field), and
// components with no match are added after the base's; children are matched by name the same
// way (the n-th child named N to the n-th named N) and merged recursively, unmatched ones added.
// Nothing can be removed.
//
// Besides its fields a component may carry "name", which references to it use ("Torso/Head#grip"
// picks the component named grip on Head), and "enabled": false, which adds it switched off.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"

namespace engine {

struct SourcedValue {
  nlohmann::json value;
  ReadContext::Location where;
};

struct ComponentDescription {
  std::string type;
  std::string name;              // "" when the files give none
  std::optional<bool> enabled;   // when the files say
  ReadContext::Location where;
  std::vector<std::pair<std::string, SourcedValue>> fields;  // in the order first given
};

struct NodeDescription {
  ReadContext::Location where;
  std::string name;  // "" when the file gives none
  // tag, layer, active, position, rotation, scale: whichever the files give.
  std::map<std::string, SourcedValue> properties;
  std::vector<ComponentDescription> components;
  std::vector<NodeDescription> children;
};

// Reads the node at the context's place. Problems of form (a list that is not a list, a
// component without a type) are reported and the bad part left out.
NodeDescription ReadNodeDescription(const nlohmann::json& j, ReadContext& ctx);

// Merges `derived` over `base` by the rule above.
void MergeNodeDescription(NodeDescription& base, NodeDescription derived);

}  // namespace engine
