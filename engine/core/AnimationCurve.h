#pragma once
// A curve of Hermite keys evaluated at a value; outside its keys it holds the end values.
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Keys with tangents chosen so that the curve passes smoothly through every point.
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float t) const;
  void AddKey(Keyframe k);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace eng
