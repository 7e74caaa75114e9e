/*
 * Hashes a label's key for the cache's lookup.
 */
#include "engine/ui/TextLayoutCache.h"

#include <functional>

namespace engine::ui {

size_t TextLayoutKeyHash::operator()(const TextLayoutKey& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  // Width fills bits 0 to 31, wrap is bit 32, bold bit 33 and pixels start at 34, so the fields do
  // not overlap.
  uint64_t rest = (static_cast<uint64_t>(static_cast<uint32_t>(k.pixels)) << 34) ^
                  (static_cast<uint64_t>(k.bold) << 33) ^ (static_cast<uint64_t>(k.wrap) << 32) ^ k.widthBits;
  return h ^ (std::hash<uint64_t>{}(rest) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

}  // namespace engine::ui
