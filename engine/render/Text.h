// Text through SDL2_ttf with the DejaVu fonts of fonts-dejavu-core. Each (string, size,
// weight) is rendered once, in white, kept while it is in use, and tinted when drawn.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/IRenderer.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // False, with an error logged once naming the missing file, when the font cannot be opened.
  static bool Available(bool bold = false);
  // The rendered string (white on transparent), or nullptr for empty text or a missing font.
  static std::shared_ptr<const Image> Render(const std::string& text, int pixelSize, bool bold = false);
  // Size in pixels of the rendered string.
  static Vec2 Measure(const std::string& text, int pixelSize, bool bold = false);
  // Draws with the baseline box's bottom edge at `pos.y` (screen pixels, y up); `pos.x` is the
  // left edge, the centre or the right edge as `align` says.
  static void Draw(IRenderer& out, const std::string& text, Vec2 pos, int pixelSize, Color color,
                   TextAlign align = TextAlign::Left, bool bold = false);
  // Called once a drawn frame (the render system does): a string not rendered, measured or
  // drawn for a few seconds' frames is let go, so labels that keep changing (a counter, the
  // lines tried while wrapping) do not pile up, while those on screen stay rendered.
  static void EndFrame();
  static constexpr int kFramesKept = 180;
  static size_t cacheSize();
  static void ClearCache();
};

}  // namespace engine
