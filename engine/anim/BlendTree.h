#pragma once
// A motion that blends several clips by one or two float parameters of the animator.
// Children play in step: they share one normalised time, and the tree's length is the
// weighted mean of the children's lengths, so a walk and a run blended by speed keep
// their feet in phase.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace eng {

struct BlendTreeChild {
  AnimationClipPtr clip;
  float threshold = 0;  // 1D: the parameter value at which this child has full weight
  Vec2 position{0};     // 2D: the point (x, y) at which this child has full weight
  float timeScale = 1;  // playback speed of this child relative to the state
};

class BlendTree {
 public:
  enum class Type {
    Simple1D,            // weights by `parameter` between the two nearest thresholds
    FreeformCartesian2D, // weights by (`parameter`, `parameterY`), gradient bands
  };

  Type type = Type::Simple1D;
  std::string parameter;   // float parameter of the animator (x for 2D)
  std::string parameterY;  // 2D only
  std::vector<BlendTreeChild> children;  // 1D: add in increasing threshold

  BlendTree& Add(AnimationClipPtr clip, float threshold, float timeScale = 1);
  BlendTree& Add(AnimationClipPtr clip, const Vec2& position, float timeScale = 1);

  // Weights of the children at (x, y), summing to 1 (all zero when there are no
  // children). `out` has one slot per child.
  void ComputeWeights(float x, float y, std::span<float> out) const;
};

using BlendTreePtr = std::shared_ptr<BlendTree>;

}  // namespace eng
