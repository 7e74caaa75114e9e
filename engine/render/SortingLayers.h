// Named sorting layers: a renderer on a later layer draws over one on an earlier layer
// whatever their orders. Content may replace the list; "Default" is always there.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Position of the layer in drawing order; unknown names draw as "Default" (logged once).
  static int IndexOf(const std::string& name);
  static bool Exists(const std::string& name);
  static const std::vector<std::string>& names();
  // Replaces the list; "Default" is added at the front when missing.
  static void SetNames(std::vector<std::string> names);
  // Changes each time the list is replaced, so an index found for a name can be kept.
  static int version();
};

}  // namespace engine
