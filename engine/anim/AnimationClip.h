#pragma once
// A keyframed animation of an object's descendants. Every track is addressed by a
// '/'-separated path of child names relative to the object that plays the clip (the
// animator's object; "" is that object itself) and animates one channel: the local
// position, local rotation or local scale of the transform, its active flag, or a
// named component property through a setter registered in AnimatedProperties.
// Events at given times call an operation by name on every component of the
// animator's object (GameObject::SendMessage).
//
// Times are seconds from the start of the clip. Positions are metres in the parent's
// axes; rotations are local rotations (quaternions, or Euler degrees applied z, x, y).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Operations.h"

namespace eng {

class GameObject;

// What a track writes on its target.
enum class AnimChannel {
  LocalPosition,  // Vec3
  LocalRotation,  // Quat
  LocalScale,     // Vec3
  Active,         // GameObject::SetActive; a step channel (no in-between values)
  Property,       // a float handed to a setter registered by property name
};

// How values between two keys of a position, rotation or scale track are found.
enum class Interpolation {
  Linear,  // straight line (slerp for rotations)
  Smooth,  // Catmull-Rom through the keys: no corner at a key
  Step,    // holds each key until the next
};

struct AnimationEvent {
  float time = 0;            // seconds
  std::string functionName;  // operation registered by name on the receiving components
  OpArg parameter;           // constant argument handed to it
};

// One animated channel of one object. Keys are kept sorted by time; rotation keys are
// kept on one hemisphere as they are added, so that blending takes the short way.
struct AnimationTrack {
  std::string path;
  AnimChannel channel = AnimChannel::LocalPosition;
  std::string property;  // Property channel only: the name the setter is registered under
  Interpolation interpolation = Interpolation::Smooth;
  std::vector<float> times;
  std::vector<Vec4> values;  // xyz for vectors, xyzw for rotations, x for active (0 or 1)
  AnimationCurve curve;      // Property channel only

  // Value at `time` seconds (held at the end keys outside them). With `wrap` the keys
  // are one cycle of a looping clip (its first and last keys alike), and smooth
  // interpolation carries its slope across the seam.
  Vec4 Sample(float time, bool wrap = false) const;
  float startTime() const;
  float endTime() const;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {});

  std::string name;
  // A looping clip wraps its time; a clip played once holds its last pose.
  bool loop = false;

  // Seconds. Unless set explicitly, the time of the latest key or event.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  void AddPositionKey(const std::string& path, float time, const Vec3& localPosition);
  void AddRotationKey(const std::string& path, float time, const Quat& localRotation);
  void AddEulerKey(const std::string& path, float time, const Vec3& localEulerDegrees);
  void AddScaleKey(const std::string& path, float time, const Vec3& localScale);
  void AddActiveKey(const std::string& path, float time, bool active);
  // A component property (AnimatedProperties names the setters, e.g. "Light.enabled").
  void SetPropertyCurve(const std::string& path, const std::string& property, AnimationCurve curve);
  // Interpolation of every position, rotation and scale track of `path`.
  void SetInterpolation(const std::string& path, Interpolation interpolation);

  void AddEvent(float time, const std::string& functionName, OpArg parameter = {});
  const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // Writes the clip's values at `time` seconds directly onto the objects under `root`
  // (no blending, no events). Paths that do not resolve are skipped.
  void SampleAnimation(GameObject& root, float time) const;

 private:
  AnimationTrack& TrackFor(const std::string& path, AnimChannel channel, const std::string& property = {});
  void AddKey(AnimationTrack& track, float time, const Vec4& value);
  void Grow(float time);

  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
  float length_ = -1;      // set explicitly; -1: the latest key or event
  float autoLength_ = 0;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace eng
