// Labels already broken into lines and rendered, kept from one frame's drawing to the next by
// everything that decides them (the text, pixel size, boldness, and the box's width when it
// wraps), so that an unchanged label is not measured, wrapped and looked up line by line again
// every frame. What one drawing and the one before it did not use is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/DrawingCache.h"

namespace engine {
class Image;
}

namespace engine::ui {

struct TextLayoutKey {
  std::string text;
  int pixels = 0;
  bool bold = false;
  bool wrap = false;
  uint32_t widthBits = 0;  // the box's width, bit for bit, when it wraps
  bool operator==(const TextLayoutKey&) const = default;
};
struct TextLayout {
  float lineHeight = 0;
  std::vector<std::shared_ptr<const engine::Image>> lines;  // none for a line with nothing to show
};
struct TextLayoutKeyHash {
  size_t operator()(const TextLayoutKey& k) const;
};

class TextLayoutCache : public DrawingCache<TextLayoutKey, TextLayout, TextLayoutKeyHash> {
 public:
  using Key = TextLayoutKey;
  using Layout = TextLayout;
};

}  // namespace engine::ui
