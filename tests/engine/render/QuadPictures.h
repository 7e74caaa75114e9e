// Quads drawn straight to a renderer, and how far two pictures of the same drawing differ:
// shared by the tests of the renderers and of the engine's own rasteriser.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/render/IRenderer.h"
#include "engine/render/Image.h"

namespace render_test {

struct Quad {
  std::shared_ptr<const engine::Image> texture;
  engine::Vec2 centre;
  engine::Vec2 half;  // negative to mirror
  float angle;        // radians
  engine::Color color;
  engine::BlendMode blend;
  engine::Vec2 uvMin{0, 0};
  engine::Vec2 uvMax{1, 1};
};

inline void Draw(engine::IRenderer& out, const Quad& q) {
  float c = std::cos(q.angle), s = std::sin(q.angle);
  const engine::Vec2 local[4] = {
      {-q.half.x, -q.half.y}, {q.half.x, -q.half.y}, {q.half.x, q.half.y}, {-q.half.x, q.half.y}};
  engine::Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = {q.centre.x + local[i].x * c - local[i].y * s, q.centre.y + local[i].x * s + local[i].y * c};
  }
  out.DrawQuad(q.texture, corners, q.color, q.blend, q.uvMin, q.uvMax);
}

struct Difference {
  double mean = 0;     // per channel, 0..255
  double strayed = 0;  // share of pixels off by more than 48 in a channel
};

// Pictures of different sizes fail the test and compare as equal.
inline Difference Compare(const engine::Image& a, const engine::Image& b) {
  Difference d;
  int n = a.width() * a.height();
  EXPECT_EQ(b.width() * b.height(), n);
  if (b.width() * b.height() != n || n == 0) return d;
  for (int i = 0; i < n; ++i) {
    engine::Rgba8 p = a.data()[i], q = b.data()[i];
    int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
    d.mean += dr + dg + db;
    d.strayed += std::max({dr, dg, db}) > 48;
  }
  d.mean /= 3.0 * n;
  d.strayed /= n;
  return d;
}

}  // namespace render_test
