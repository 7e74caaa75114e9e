// The 32 object layers and the known tags, as the project names them.
//
// A few layers have fixed names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI"); content names the others in project.json. Ray casts without a mask skip layer 2.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // The layer's index, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name; "" for an unnamed layer or an index out of range.
  static std::string LayerToName(int layer);
  // Names a layer; false (and nothing changes) for a fixed layer or an index out of range.
  static bool SetName(int layer, std::string name);
  static bool IsFixed(int layer);
  // Back to the fixed names only; content loading starts from here.
  static void ResetToDefaults();
};

// A set of layers, one bit per layer.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (value >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerMask GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
  static std::string LayerToName(int layer) { return Layers::LayerToName(layer); }

  static constexpr LayerMask Everything() { return LayerMask(~0u); }
  // What ray casts and overlaps use when the caller gives no mask.
  static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << Layers::kIgnoreRaycast)); }
};

// A single layer written by name in content (e.g. the layer a projectile puts its hits on).
struct Layer {
  int value = 0;
  constexpr bool operator==(const Layer&) const = default;
};

// Tags objects may carry: the host's built-in ones plus those content declares.
class Tags {
 public:
  static bool IsKnown(std::string_view tag);
  static void Add(std::string tag);
  static void ResetToDefaults();
};

}  // namespace engine
