#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

constexpr float kEps = 1e-7f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

std::vector<Vec2> Cleaned(const std::vector<Vec2>& in) {
  std::vector<Vec2> pts;
  for (Vec2 p : in) {
    if (pts.empty() || (p - pts.back()).SqrLength() > 1e-10f) pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= 1e-10f) pts.pop_back();
  // Collinear corners add nothing and confuse the convexity tests.
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      float scale = std::max((b - a).Length() * (c - b).Length(), 1e-12f);
      if (std::fabs(Cross(a, b, c)) / scale < 1e-6f) {
        pts.erase(pts.begin() + static_cast<long>(i));
        removed = true;
        break;
      }
    }
  }
  return pts;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= -kEps && Cross(b, c, p) >= -kEps && Cross(c, a, p) >= -kEps;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vec2>& pts) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    if (Cross(pts[static_cast<size_t>(poly[i])], pts[static_cast<size_t>(poly[(i + 1) % n])],
              pts[static_cast<size_t>(poly[(i + 2) % n])]) < -kEps) {
      return false;
    }
  }
  return true;
}

// SignedArea of the corners `poly` names.
float AreaOf(const std::vector<int>& poly, const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    a += Vec2::Cross(pts[static_cast<size_t>(poly[i])], pts[static_cast<size_t>(poly[(i + 1) % poly.size()])]);
  }
  return a * 0.5f;
}

// Ear clipping into triangles of corner indices; false when no ear can be found. Corners in a
// row along one edge (a grip or a notch below a straight side) can leave, once the ears round
// them are gone, a sliver whose corners all lie on that line as far as rounding can tell: it
// has no ear, and nothing to add either, so what is left below `sliverArea` is dropped.
bool Triangulate(const std::vector<Vec2>& pts, float sliverArea, std::vector<std::vector<int>>& out) {
  std::vector<int> rest(pts.size());
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = static_cast<int>(i);
  while (rest.size() > 3) {
    bool clipped = false;
    size_t n = rest.size();
    for (size_t i = 0; i < n; ++i) {
      int ia = rest[(i + n - 1) % n], ib = rest[i], ic = rest[(i + 1) % n];
      Vec2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)], c = pts[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= kEps) continue;
      bool empty = true;
      for (int j : rest) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(pts[static_cast<size_t>(j)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      rest.erase(rest.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return std::fabs(AreaOf(rest, pts)) <= sliverArea;
  }
  if (std::fabs(AreaOf(rest, pts)) > sliverArea) out.push_back(rest);
  return true;
}

// Joins neighbouring pieces across their shared edge while the result stays convex and small.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vec2>& pts, size_t maxCorners) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < pieces.size() && !merged; ++p) {
      for (size_t q = p + 1; q < pieces.size() && !merged; ++q) {
        const auto& A = pieces[p];
        const auto& B = pieces[q];
        if (A.size() + B.size() - 2 > maxCorners) continue;
        for (size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], v = A[(i + 1) % A.size()];
          for (size_t j = 0; j < B.size(); ++j) {
            if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
            // A walked from v round to u, then B's corners strictly between u and v.
            std::vector<int> joined;
            for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(i + 1 + k) % A.size()]);
            for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(j + k) % B.size()]);
            if (IsConvex(joined, pts)) {
              pieces[p] = std::move(joined);
              pieces.erase(pieces.begin() + static_cast<long>(q));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
  float a = 0;
  for (size_t i = 0; i < polygon.size(); ++i) a += Vec2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return a * 0.5f;
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon, int maxCorners) {
  std::vector<Vec2> pts = Cleaned(polygon);
  if (pts.size() < 3) return {};
  float area = SignedArea(pts);
  if (std::fabs(area) < 1e-9f) return {};
  if (area < 0) std::reverse(pts.begin(), pts.end());

  std::vector<std::vector<int>> pieces;
  if (!Triangulate(pts, 1e-4f * std::fabs(area), pieces)) return {};
  MergePieces(pieces, pts, static_cast<size_t>(std::max(3, maxCorners)));

  std::vector<std::vector<Vec2>> out;
  for (auto& piece : pieces) {
    std::vector<Vec2> poly;
    for (int i : piece) poly.push_back(pts[static_cast<size_t>(i)]);
    out.push_back(std::move(poly));
  }
  return out;
}

}  // namespace engine::physics
