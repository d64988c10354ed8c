#pragma once
// Small vector and number helpers of the on-foot character.
#include "engine/core/Math.h"

struct VectorExtensions {
  static eng::Vec3 WithY(const eng::Vec3& v, float y) { return {v.x, y, v.z}; }
  static eng::Vec3 Multiply(const eng::Vec3& v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
  // Unclamped: values outside [fromMin, fromMax] map outside [toMin, toMax].
  static float Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
    return toMin + (toMax - toMin) * ((value - fromMin) / (fromMax - fromMin));
  }
};
