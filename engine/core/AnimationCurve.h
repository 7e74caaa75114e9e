// Authored curves: keyframes with tangents, evaluated with cubic Hermite segments and
// clamped before the first and after the last key, as the host does.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void AddKey(Keyframe k);
  float duration() const { return keys_.empty() ? 0 : keys_.back().time - keys_.front().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
