/*
 * Holds the process-wide tables of layer names and known tags, and turns names into indices and
 * masks. Public calls that touch the tables lock the one mutex in the shared registry, while its
 * own reset methods don't lock and rely on the caller. Fixed layers come from a constant table
 * that needs no lock.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct FixedLayer {
  int index;
  const char* name;
};
constexpr FixedLayer kFixedLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

constexpr const char* kBuiltInTags[] = {"Untagged", "Respawn",    "Finish", "EditorOnly",
                                        "MainCamera", "Player", "GameController"};

// Written while content loads, read from anywhere after; a mutex keeps that simple.
struct Registry {
  std::mutex mutex;
  std::array<std::string, Layers::kCount> layers;
  std::vector<std::string> tags;
  Registry() {
    ResetLayers();
    ResetTags();
  }
  void ResetLayers() {
    // Clearing first drops the names content gave, so only the fixed ones remain.
    layers = {};
    for (const FixedLayer& f : kFixedLayers) layers[static_cast<size_t>(f.index)] = f.name;
  }
  void ResetTags() { tags.assign(std::begin(kBuiltInTags), std::end(kBuiltInTags)); }
};

Registry& State() {
  // Built on first use, which the language makes safe even when several threads arrive together.
  static Registry r;
  return r;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (int i = 0; i < kCount; ++i) {
    if (s.layers[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.layers[static_cast<size_t>(layer)];
}

bool Layers::IsFixed(int layer) {
  return std::any_of(std::begin(kFixedLayers), std::end(kFixedLayers),
                     [layer](const FixedLayer& f) { return f.index == layer; });
}

bool Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount || IsFixed(layer)) return false;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Duplicate names are accepted; NameToLayer then returns the lowest index.
  s.layers[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

void Layers::ResetToDefaults() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.ResetLayers();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    int layer = Layers::NameToLayer(n);
    // "Default" and "UI" set bits 0 and 5, giving 33. The unsigned 1u keeps the shift well defined
    // for layer 31.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

bool Tags::IsKnown(std::string_view tag) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return std::find(s.tags.begin(), s.tags.end(), tag) != s.tags.end();
}

void Tags::Add(std::string tag) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (std::find(s.tags.begin(), s.tags.end(), tag) == s.tags.end()) s.tags.push_back(std::move(tag));
}

void Tags::ResetToDefaults() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.ResetTags();
}

}  // namespace engine
