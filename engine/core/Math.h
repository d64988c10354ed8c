#pragma once
// Maths beside GLM, in the engine's conventions: left-handed axes (+x right, +y up,
// +z forward), angles in degrees, Euler angles applied z, then x, then y. Quaternion
// algebra does not depend on handedness; the renderer converts at its boundary.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>
#include <string>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-5f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

// Colour as four floats, 0..1 by convention but never clamped here.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

// --- Rotations ---------------------------------------------------------------
Quat Euler(float x, float y, float z);  // degrees, applied z, x, y
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
Vec3 ToEuler(const Quat& q);  // degrees, each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);         // degrees between two rotations
float Angle(const Vec3& from, const Vec3& to);     // unsigned, degrees
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// --- Scalar helpers ------------------------------------------------------------
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Interpolation clamps its factor to 0..1 first, for every type.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalised linear
Quat Slerp(const Quat& a, const Quat& b, float t);
float InverseLerp(float a, float b, float v);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
// Unit vector, or zero for a vector too short to have a direction.
Vec3 SafeNormalize(const Vec3& v);
Vec2 SafeNormalize(const Vec2& v);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
// Round half to even (2.5 -> 2, 3.5 -> 4), as shown numbers are rounded.
float RoundHalfEven(float v);
int RoundToInt(float v);
float Sign(float v);  // 1 for v >= 0, else -1

// Float to text in a fixed culture-independent form ('.' as decimal point).
// decimals < 0 gives the shortest text that reads back as the same float.
std::string FloatToText(float v, int decimals = -1);

// --- Random ---------------------------------------------------------------------
// A seedable uniform source. Range(float) includes both ends; Range(int) excludes max.
class Random {
 public:
  explicit Random(uint32_t seed = 12345) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  float Range(float min, float max);
  int Range(int min, int max);
  float Value() { return Range(0.0f, 1.0f); }
  static Random& Global();

 private:
  std::mt19937 gen_;
};

}  // namespace eng
