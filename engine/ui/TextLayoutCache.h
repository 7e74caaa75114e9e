// Labels already broken into lines and rendered, kept from one frame's drawing to the next by
// everything that decides them (the text, pixel size, boldness, and the box's width when it
// wraps), so that an unchanged label is not measured, wrapped and looked up line by line again
// every frame. What one drawing and the one before it did not use is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Image;
}

namespace engine::ui {

class TextLayoutCache {
 public:
  struct Key {
    std::string text;
    int pixels = 0;
    bool bold = false;
    bool wrap = false;
    uint32_t widthBits = 0;  // the box's width, bit for bit, when it wraps
    bool operator==(const Key&) const = default;
  };
  struct Layout {
    float lineHeight = 0;
    std::vector<std::shared_ptr<const engine::Image>> lines;  // none for a line with nothing to show
  };

  // Starts a drawing: the labels only the drawing before last used are let go.
  void BeginDrawing();
  const Layout* Find(const Key& key);
  const Layout& Keep(Key key, Layout layout);
  size_t size() const { return current_.size() + previous_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  using Map = std::unordered_map<Key, Layout, KeyHash>;
  Map current_, previous_;
};

}  // namespace engine::ui
