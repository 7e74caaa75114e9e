// Draws the interface through the renderer: boxes with rounded corners and outlines as
// plain triangles (straight edges on whole pixels, curves smoothed by a one-pixel fade, so
// they look the same on every backend and at any size), sprites, and text placed on whole
// pixels so it stays crisp. Everything is clipped on the CPU to the current clip box. Given
// caches, boxes cut into triangles and labels laid out on an earlier drawing are drawn from them.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/ui/BoxGeometryCache.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UIPainter.h"

namespace engine::ui {

class RenderPainter : public UIPainter {
 public:
  explicit RenderPainter(IRenderer& out, BoxGeometryCache* boxCache = nullptr, TextLayoutCache* textCache = nullptr)
      : out_(out), boxCache_(boxCache), textCache_(textCache) {}

  void SetClip(const Rect* screenClip) override;
  void FillRect(const Quad& q, Color c, float cornerRadiusPx) override;
  void StrokeRect(const Quad& q, Color c, float widthPx, float cornerRadiusPx) override;
  void DrawSprite(const Sprite& sprite, const Quad& q, Color c, bool preserveAspect) override;
  void DrawText(const std::string& text, const Quad& box, const TextStyle& style) override;

 private:
  // A batch of triangles with one texture, drawn at once.
  struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  // Adds a quad (four corners in turn), clipped to the clip box.
  void AddPolygon(Batch& b, std::initializer_list<Vertex> corners) const;
  void Flush(Batch& b, const std::shared_ptr<const Image>& texture);
  // A box with rounded corners, or only its rim when `stroke` > 0.
  void RoundedBox(const Quad& q, Color c, float radius, float stroke);
  void TessellateRoundedBox(Batch& b, const Quad& q, Color c, float radius, float stroke) const;

  IRenderer& out_;
  BoxGeometryCache* boxCache_;
  TextLayoutCache* textCache_;
  std::optional<Rect> clip_;
};

}  // namespace engine::ui
