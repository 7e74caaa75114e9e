/*
 * Keeps record kinds in a map by name; the first registration of a name or type wins and a later
 * one only leaves a problem.
 */
#include "engine/content/RecordRegistry.h"

namespace engine {

RecordRegistry& RecordRegistry::Instance() {
  // Built on first use, so static registrations in other .cpp files can run in any order.
  static RecordRegistry registry;
  return registry;
}

void RecordRegistry::Register(RecordKind kind) {
  if (Find(kind.name) || Find(kind.type)) {
    problems_.push_back("record kind '" + kind.name + "' is registered twice");
    return;
  }
  // Copied before kind is moved from, as key and value come from the same object.
  std::string name = kind.name;
  kinds_.emplace(std::move(name), std::move(kind));
}

const RecordKind* RecordRegistry::Find(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

const RecordKind* RecordRegistry::Find(std::type_index type) const {
  for (const auto& [name, kind] : kinds_) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

}  // namespace engine
