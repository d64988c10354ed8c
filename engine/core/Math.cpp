/*
 * Implements rotation, interpolation, angle and random helpers. AngleAxis, LookRotation and
 * FromToRotation return the identity when the vector that must give a direction is too short.
 * Angle helpers build on Repeat and DeltaAngle to take the shorter way round. Apart from Random's
 * generator no state is held here; SmoothDamp keeps its velocity in a variable of the caller, who
 * must pass the same one on each step.
 */
#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

Quat Euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(x * kDeg2Rad, kRight);
  const Quat qy = glm::angleAxis(y * kDeg2Rad, kUp);
  const Quat qz = glm::angleAxis(z * kDeg2Rad, kForward);
  // The rightmost factor acts first; ToEuler's formulas hold only for this order.
  return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
  // m12 is -sin(x); rounding can push it just past 1, where asin would give NaN.
  const float sx = Clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Both atan2 pairs share a factor cos(x), which cancels until x nears 90 degrees and the pairs
  // shrink to zero.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Repeat(x * kRad2Deg, 360.0f), Repeat(y * kRad2Deg, 360.0f), Repeat(z * kRad2Deg, 360.0f)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = SafeNormalize(axis);
  if (n == Vec3(0)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = SafeNormalize(forward);
  if (f == Vec3(0)) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(up, f);
  // When up runs along forward the cross product vanishes, so another axis stands in: world up, or
  // right if forward is itself near vertical.
  if (glm::length(r) < kEpsilon) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
  if (a == Vec3(0) || b == Vec3(0)) return Quat(1, 0, 0, 0);
  const float d = glm::dot(a, b);
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis perpendicular to `a`.
    Vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-4f) axis = glm::cross(kUp, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 c = glm::cross(a, b);
  // (1 + cos, sin * axis) points the same way as (cos half, sin half * axis), so normalising gives
  // the turn without trigonometry. From right to up: d = 0, c = (0, 0, 1), a 90 degree turn about
  // z.
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence abs. Differences under about 0.16 degrees count as
  // exactly 0, which RotateTowards tests before it divides.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  const Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // floor makes negatives wrap upwards: Repeat(-30, 360) = -30 + 360 = 330.
  const float r = t - std::floor(t / length) * length;
  // Rounding can land a tiny negative t exactly on length; it becomes 0 to keep the result below
  // length.
  return Clamp(r, 0.0f, length) == length ? 0.0f : Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10: Repeat(-340, 360) = 20. From 10 to 350: 340, which becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  // Within reach the target is returned as given; otherwise the step heads for the nearest
  // equivalent angle, so 350 to 10 by 15 gives 365, not wrapped.
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x), the decay of a critically damped spring.
  const float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Pulling the working target to within maxChange of current is how maxSpeed takes effect;
  // originalTo keeps the real one for the check below.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * ex;
  float output = target + (change + temp) * ex;
  // The step passed the real target: stop on it with zero velocity instead of swinging back.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  // maxSpeed applies to each axis separately, not to the length of the vector.
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vec3 SafeNormalize(const Vec3& v) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : Vec3(0);
}

Vec2 SafeNormalize(const Vec2& v) {
  const float len = glm::length(v);
  return len > kEpsilon ? v / len : Vec2(0);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  const float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets normal have any length.
  return v - normal * (glm::dot(v, normal) / sq);
}

float RoundHalfEven(float v) {
  const float f = std::floor(v);
  const float diff = v - f;
  if (diff > 0.5f) return f + 1.0f;
  if (diff < 0.5f) return f;
  return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

std::string FloatToText(float v, int decimals) {
  char buf[64];
  std::to_chars_result r = decimals < 0 ? std::to_chars(buf, buf + sizeof buf, v)
                                        : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // The distribution excludes its upper bound, so the bound is moved one float up to let max
  // itself come out.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  return std::min(d(gen_), max);
}

int Random::Range(int min, int max) {
  // An empty range gives min without drawing from the generator; Range(0, 3) yields 0, 1 or 2.
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

Random& Random::Global() {
  static Random r{static_cast<uint32_t>(std::random_device{}())};
  return r;
}

}  // namespace eng
