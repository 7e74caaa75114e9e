/*
 * Keeps the table from type names to component descriptions that static registrations fill and
 * content looks up.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

// Built on first use, so registrations in other files' static initialisers may run in any order.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(ComponentType type) {
  if (Find(type.name)) {
    problems_.push_back("component type '" + type.name + "' is registered twice");
    return;
  }
  // The key needs its own copy, since the type is moved into the same entry.
  std::string name = type.name;
  types_.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const ComponentType* t = Find(name);
  return t ? t->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types_) names.push_back(name);
  return names;
}

}  // namespace engine
