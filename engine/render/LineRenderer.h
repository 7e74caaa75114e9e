// A line through points, with a width and a colour that run from start to end, optionally
// closed into a loop and textured with a pattern that repeats along it (a conveyor belt's
// links, scrolled by its material's "_Direction").
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // else the points are in the object's own space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  std::shared_ptr<Sprite> pattern;  // none: a plain line with soft edges
  float patternLength = 1;          // world units of line per repeat of the pattern

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetPosition(int i, Vec3 p);
  Vec3 GetPosition(int i) const;
  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }

  Bounds bounds() const override;
  void Draw(const RenderContext& ctx) override;

  static void DeclareFields(Fields<LineRenderer>& f);

 private:
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace engine
