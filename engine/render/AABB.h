#pragma once
// Axis-aligned box: centre and half size. Renderers report their world bounds with it.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct AABB {
  Vec3 center{0};
  Vec3 extents{0};  // half size, never negative

  static AABB MinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  // Grows to hold `p` / `o` (the smallest box holding both).
  void Encapsulate(const Vec3& p) { *this = MinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const AABB& o) { *this = MinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
  bool Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const AABB& o) const {
    const Vec3 d = glm::abs(o.center - center), r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }
  // The box that holds this one after transforming it by `m` (affine).
  AABB Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const glm::mat3 a = glm::mat3(m);
    Vec3 e{0};
    for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * extents[i];
    return {c, e};
  }
  bool operator==(const AABB&) const = default;
};

}  // namespace eng
