#include "engine/ui/TextLayoutCache.h"

#include <functional>

namespace engine::ui {

size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  uint64_t rest = (static_cast<uint64_t>(static_cast<uint32_t>(k.pixels)) << 34) ^
                  (static_cast<uint64_t>(k.bold) << 33) ^ (static_cast<uint64_t>(k.wrap) << 32) ^ k.widthBits;
  return h ^ (std::hash<uint64_t>{}(rest) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void TextLayoutCache::BeginDrawing() {
  previous_.swap(current_);
  current_.clear();
}

const TextLayoutCache::Layout* TextLayoutCache::Find(const Key& key) {
  if (auto it = current_.find(key); it != current_.end()) return &it->second;
  auto node = previous_.extract(key);
  if (node.empty()) return nullptr;
  return &current_.insert(std::move(node)).position->second;
}

const TextLayoutCache::Layout& TextLayoutCache::Keep(Key key, Layout layout) {
  return current_.insert_or_assign(std::move(key), std::move(layout)).first->second;
}

}  // namespace engine::ui
