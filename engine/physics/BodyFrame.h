// Conversions between scene transforms and Box2D frames.
//
// A body sits at its object's world position, turned by the object's 2D angle; everything
// else the transform does (scale, mirroring, nesting) is baked into the shapes and anchors,
// which are expressed in that frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// What writing poses back needs of each parent, worked out once per step: many bodies share
// a parent (the parts of a doll under its root).
struct ParentFrame {
  bool simple = false;  // a turn with an even scale, mirrored or not
  bool mirrored = false;
  float angle = 0;      // degrees, as Transform::WorldAngle2D measures it
  Mat4 toWorld;
  Mat4 toLocal;
};

class ParentFrames {
 public:
  const ParentFrame& Of(const Transform* parent) {
    // Siblings come one after another, so the last answer is usually the one.
    if (last_ < cache_.size() && cache_[last_].first == parent) return cache_[last_].second;
    for (size_t i = 0; i < cache_.size(); ++i) {
      if (cache_[i].first == parent) {
        last_ = i;
        return cache_[i].second;
      }
    }
    ParentFrame f;
    if (parent) {
      f.toWorld = parent->localToWorldMatrix();
      f.toLocal = f.toWorld.Inverse();
      const auto& m = f.toWorld.m;
      float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
      f.mirrored = det < 0;
      float lx = m[0][0] * m[0][0] + m[1][0] * m[1][0], ly = m[0][1] * m[0][1] + m[1][1] * m[1][1];
      float dot = m[0][0] * m[0][1] + m[1][0] * m[1][1];
      bool flat = std::fabs(m[2][0]) < 1e-6f && std::fabs(m[2][1]) < 1e-6f && std::fabs(m[0][2]) < 1e-6f &&
                  std::fabs(m[1][2]) < 1e-6f;
      f.simple = flat && std::fabs(lx - ly) < 1e-5f * std::max(lx, 1.0f) && std::fabs(dot) < 1e-5f * std::max(lx, 1.0f);
      f.angle = (f.mirrored ? std::atan2(-m[1][0], -m[0][0]) : std::atan2(m[1][0], m[0][0])) * kRad2Deg;
    } else {
      f.simple = true;
    }
    cache_.emplace_back(parent, f);
    last_ = cache_.size() - 1;
    return cache_.back().second;
  }

 private:
  std::vector<std::pair<const Transform*, ParentFrame>> cache_;
  size_t last_ = 0;
};

// As above, fast for the usual case of an object turned only about z under a plain parent.
inline void WritePose(Transform& t, b2Vec2 p, float angleDeg, ParentFrames& frames) {
  Vec3 e = t.localEulerAngles();
  const ParentFrame& f = frames.Of(t.parent());
  if (!f.simple || e.x != 0 || e.y != 0) {
    WritePose(t, p, angleDeg);
    return;
  }
  Vec3 local = t.localPosition();
  Vec3 world = t.parent() ? f.toWorld.MultiplyPoint(local) : local;
  Vec3 target(p.x, p.y, world.z);
  float z = f.mirrored ? f.angle - angleDeg : angleDeg - f.angle;
  // A negative y scale turns the measured angle half round (see Transform::WorldAngle2D).
  if (t.localScale().y < 0) z -= 180.0f;
  z = std::fmod(z, 360.0f);
  if (z < 0) z += 360.0f;
  t.SetLocalPose(t.parent() ? f.toLocal.MultiplyPoint(target) : target, {e.x, e.y, z});
}

inline bool SamePose(const b2Transform& a, const b2Transform& b) {
  constexpr float kEps = 1e-5f;
  return std::fabs(a.p.x - b.p.x) < kEps && std::fabs(a.p.y - b.p.y) < kEps && std::fabs(a.q.s - b.q.s) < kEps &&
         std::fabs(a.q.c - b.q.c) < kEps;
}

}  // namespace engine::physics
