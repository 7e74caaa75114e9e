// Conversions between scene transforms and Box2D frames.
//
// A body sits at its object's world position, turned by the object's 2D angle; everything
// else the transform does (scale, mirroring, nesting) is baked into the shapes and anchors,
// which are expressed in that frame.
#pragma once

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline b2Transform PoseOf(const Transform& t) {
  Vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.WorldAngle2D() * kDeg2Rad));
}

// A point of `t`'s local space, expressed in `frame`.
inline b2Vec2 LocalToFrame(const Transform& t, Vec2 local, const b2Transform& frame) {
  Vec3 w = t.TransformPoint(Vec3(local));
  return b2MulT(frame, b2Vec2(w.x, w.y));
}

// Writes a simulated pose back: position in x and y (z kept) and the 2D angle, keeping the
// object's mirroring whether it comes from its scale or from a y rotation of 180.
inline void WritePose(Transform& t, b2Vec2 p, float angleDeg) {
  Vec3 pos = t.position();
  Vec3 e = t.eulerAngles();
  bool flippedByRotation = (std::fabs(e.y - 180) < 0.01f) != (std::fabs(e.x - 180) < 0.01f);
  float current = t.WorldAngle2D();
  float z = e.z + (flippedByRotation ? -1.0f : 1.0f) * DeltaAngle(current, angleDeg);
  t.SetPositionAndRotation(Vec3(p.x, p.y, pos.z), Quat::Euler(e.x, e.y, z));
}

inline bool SamePose(const b2Transform& a, const b2Transform& b) {
  constexpr float kEps = 1e-5f;
  return std::fabs(a.p.x - b.p.x) < kEps && std::fabs(a.p.y - b.p.y) < kEps && std::fabs(a.q.s - b.q.s) < kEps &&
         std::fabs(a.q.c - b.q.c) < kEps;
}

}  // namespace engine::physics
