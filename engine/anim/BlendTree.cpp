#include "engine/anim/BlendTree.h"

#include <algorithm>

namespace eng {

BlendTree& BlendTree::Add(AnimationClipPtr clip, float threshold, float timeScale) {
  BlendTreeChild c;
  c.clip = std::move(clip);
  c.threshold = threshold;
  c.position = {threshold, 0};
  c.timeScale = timeScale;
  children.push_back(std::move(c));
  return *this;
}

BlendTree& BlendTree::Add(AnimationClipPtr clip, const Vec2& position, float timeScale) {
  BlendTreeChild c;
  c.clip = std::move(clip);
  c.threshold = position.x;
  c.position = position;
  c.timeScale = timeScale;
  children.push_back(std::move(c));
  return *this;
}

void BlendTree::ComputeWeights(float x, float y, std::span<float> out) const {
  const size_t n = std::min(out.size(), children.size());
  std::fill(out.begin(), out.end(), 0.0f);
  if (n == 0) return;
  if (n == 1) {
    out[0] = 1;
    return;
  }
  if (type == Type::Simple1D) {
    // Children are expected in increasing threshold; below the first or above the
    // last the end child has full weight.
    if (x <= children[0].threshold) {
      out[0] = 1;
      return;
    }
    if (x >= children[n - 1].threshold) {
      out[n - 1] = 1;
      return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      const float a = children[i].threshold, b = children[i + 1].threshold;
      if (x >= a && x <= b) {
        const float t = b > a ? (x - a) / (b - a) : 0.0f;
        out[i] = 1 - t;
        out[i + 1] = t;
        return;
      }
    }
    out[0] = 1;  // thresholds out of order: fall back to the first child
    return;
  }

  // Freeform cartesian: gradient band interpolation. Each child's influence is the
  // smallest of its bands toward every other child; a point at a child gives it all.
  const Vec2 p{x, y};
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 pi = children[i].position;
    float w = 1;
    for (size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      const Vec2 d = children[j].position - pi;
      const float len2 = glm::dot(d, d);
      if (len2 < 1e-12f) continue;  // two children on one point share it
      w = std::min(w, Clamp01(1 - glm::dot(p - pi, d) / len2));
    }
    out[i] = w;
    sum += w;
  }
  if (sum <= 0) {
    // Cannot happen for a finite point, but stay safe: the nearest child wins.
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 d = children[i].position - p;
      if (glm::dot(d, d) < bestD) bestD = glm::dot(d, d), best = i;
    }
    out[best] = 1;
    return;
  }
  for (size_t i = 0; i < n; ++i) out[i] /= sum;
}

}  // namespace eng
