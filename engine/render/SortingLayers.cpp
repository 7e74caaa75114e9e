/*
 * Keeps one ordered list of layer names for the whole process, a name's position being its drawing
 * order, and a counter that shows when positions looked up earlier may be stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names = {"Background", "Default", "Foreground", "Effects"};
  return names;
}
int gVersion = 0;
}  // namespace

int SortingLayers::version() { return gVersion; }

const std::vector<std::string>& SortingLayers::names() { return List(); }

bool SortingLayers::Exists(const std::string& name) {
  const auto& l = List();
  return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  // Not cleared when the list is replaced, so a name warns once per run.
  static std::set<std::string> reported;
  if (reported.insert(name).second) {
    Log::Write(LogLevel::Warning, "Unknown sorting layer \"" + name + "\", drawing it as \"Default\"");
  }
  // Recurses only once, because the starting list and SetNames both guarantee "Default".
  return IndexOf("Default");
}

void SortingLayers::SetNames(std::vector<std::string> names) {
  // Inserting at the front shifts the others: {"A", "B"} puts "A" at 1.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
  ++gVersion;
}

}  // namespace engine
