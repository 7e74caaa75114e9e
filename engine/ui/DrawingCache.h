// What an interface drawing made (triangles, rendered lines) kept for the next drawing by the
// key it was made from. A drawing starts with BeginDrawing: what neither it nor the drawing
// before used is let go, so a cache holds at most two drawings' worth.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

namespace engine::ui {

template <class Key, class Value, class Hash>
class DrawingCache {
 public:
  void BeginDrawing() {
    previous_.swap(current_);
    current_.clear();
  }
  // What is kept for the key, or null; found from the drawing before, it is kept on.
  const Value* Find(const Key& key) {
    if (auto it = current_.find(key); it != current_.end()) return &it->second;
    auto node = previous_.extract(key);
    if (node.empty()) return nullptr;
    return &current_.insert(std::move(node)).position->second;
  }
  const Value& Keep(Key key, Value value) {
    return current_.insert_or_assign(std::move(key), std::move(value)).first->second;
  }
  size_t size() const { return current_.size() + previous_.size(); }

 private:
  using Map = std::unordered_map<Key, Value, Hash>;
  Map current_, previous_;
};

}  // namespace engine::ui
