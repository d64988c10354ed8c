/*
 * Builds clips out of keyed tracks and turns a time into values on scene objects. The Add methods
 * convert a position, rotation, scale or flag to a Vec4 and pass through TrackFor, which finds or
 * creates the track, and AddKey, which keeps its keys sorted and lets the clip's automatic length
 * grow. SampleAnimation goes the other way: it resolves a track's path under the root, samples the
 * track and writes the result to the transform, the active flag or a registered property setter.
 * Property tracks differ in that they read an AnimationCurve instead of the times and values
 * arrays.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The Quat constructor takes w first while the Vec4 stores it last. Normalizing matters because
// component-wise blending leaves quaternions off unit length.
Quat ToQuat(const Vec4& v) { return glm::normalize(Quat(v.w, v.x, v.y, v.z)); }

// Cubic Hermite between p1 and p2 with slopes m1, m2 already scaled to the segment.
Vec4 Hermite(const Vec4& p1, const Vec4& m1, const Vec4& p2, const Vec4& m2, float u) {
  // At u = 0 the weights leave p1 alone and at u = 1 p2 alone, so the curve passes through its
  // keys. At u = 0.5 the result is 0.5 p1 + 0.125 m1 + 0.5 p2 - 0.125 m2.
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 + (u3 - u2) * m2;
}

Transform* Resolve(GameObject& root, const std::string& path) {
  if (path.empty()) return &root.transform();
  return root.transform().Find(path);
}

}  // namespace

// --- Track -------------------------------------------------------------------------------

float AnimationTrack::startTime() const {
  if (channel == AnimChannel::Property) return curve.length() ? curve.keys().front().time : 0;
  return times.empty() ? 0 : times.front();
}

float AnimationTrack::endTime() const {
  if (channel == AnimChannel::Property) return curve.length() ? curve.keys().back().time : 0;
  return times.empty() ? 0 : times.back();
}

Vec4 AnimationTrack::Sample(float time, bool wrap) const {
  if (channel == AnimChannel::Property) return {curve.Evaluate(time), 0, 0, 0};
  const size_t n = times.size();
  // Without keys the channel's neutral value comes back: identity rotation, unit scale, or zero.
  if (n == 0) return channel == AnimChannel::LocalRotation ? Vec4(0, 0, 0, 1)
                     : channel == AnimChannel::LocalScale  ? Vec4(1, 1, 1, 0)
                                                           : Vec4(0);
  if (n == 1 || time <= times[0]) return values[0];
  if (time >= times[n - 1]) return values[n - 1];
  // Takes the last key at or before the time. With keys at 0, 1 and 3, time 1 gives i = 1, the
  // start of the second segment. The two returns above guarantee that key i + 1 exists.
  const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
  const float t0 = times[i], t1 = times[i + 1];
  const float span = t1 - t0;
  const float u = span > 0 ? (time - t0) / span : 0.0f;
  const Interpolation mode = channel == AnimChannel::Active ? Interpolation::Step : interpolation;
  if (mode == Interpolation::Step) return values[i];
  if (mode == Interpolation::Linear) {
    if (channel == AnimChannel::LocalRotation) return FromQuat(glm::slerp(ToQuat(values[i]), ToQuat(values[i + 1]), u));
    return values[i] + (values[i + 1] - values[i]) * u;
  }
  // Catmull-Rom slopes for uneven key spacing: the chord across each key's neighbours.
  auto slope = [&](size_t k) -> Vec4 {
    // When wrapping, the first key borrows the second-last as its predecessor and the last borrows
    // the second as its successor, shifted by one cycle. Keys at 0, 1, 2 and 4 give key 0
    // neighbours at -2 and 1, and key 3 neighbours at 2 and 5: the same two values 3 seconds
    // apart, hence equal slopes at the seam.
    size_t prev = k, next = k;
    float tp = times[k], tn = times[k];
    if (k > 0) prev = k - 1, tp = times[k - 1];
    else if (wrap && n > 2) prev = n - 2, tp = times[0] - (times[n - 1] - times[n - 2]);
    if (k + 1 < n) next = k + 1, tn = times[k + 1];
    else if (wrap && n > 2) next = 1, tn = times[n - 1] + (times[1] - times[0]);
    if (prev == k || next == k) return Vec4(0);  // an open end: ease in or out
    const float dt = tn - tp;
    return dt > 0 ? (values[next] - values[prev]) / dt : Vec4(0);
  };
  // Slopes are per second, whereas Hermite runs over u from 0 to 1, so they are multiplied by the
  // segment's duration.
  Vec4 v = Hermite(values[i], slope(i) * span, values[i + 1], slope(i + 1) * span, u);
  if (channel == AnimChannel::LocalRotation) v = FromQuat(ToQuat(v));
  return v;
}

// --- Clip --------------------------------------------------------------------------------

AnimationClip::AnimationClip(std::string n) : name(std::move(n)) {}

// An explicit length of 0 counts as set; a negative one falls back to the automatic length.
float AnimationClip::length() const { return length_ >= 0 ? length_ : autoLength_; }

void AnimationClip::Grow(float time) { autoLength_ = std::max(autoLength_, time); }

// The returned reference points into tracks_, so it holds only until another track is appended.
AnimationTrack& AnimationClip::TrackFor(const std::string& path, AnimChannel channel, const std::string& property) {
  for (auto& t : tracks_)
    if (t.path == path && t.channel == channel && t.property == property) return t;
  AnimationTrack t;
  t.path = path;
  t.channel = channel;
  t.property = property;
  t.interpolation = channel == AnimChannel::Active ? Interpolation::Step : Interpolation::Smooth;
  tracks_.push_back(std::move(t));
  return tracks_.back();
}

void AnimationClip::AddKey(AnimationTrack& track, float time, const Vec4& value) {
  // The same index is used for both arrays, which keeps times and values parallel.
  auto it = std::lower_bound(track.times.begin(), track.times.end(), time);
  const auto idx = it - track.times.begin();
  if (it != track.times.end() && *it == time) {
    track.values[static_cast<size_t>(idx)] = value;  // same time: the new key replaces the old
  } else {
    track.times.insert(it, time);
    track.values.insert(track.values.begin() + idx, value);
  }
  if (track.channel == AnimChannel::LocalRotation) {
    // Keep neighbours on one hemisphere so interpolation takes the short way round.
    for (size_t k = 1; k < track.values.size(); ++k)
      if (glm::dot(track.values[k], track.values[k - 1]) < 0) track.values[k] = -track.values[k];
  }
  Grow(time);
}

void AnimationClip::AddPositionKey(const std::string& path, float time, const Vec3& p) {
  AddKey(TrackFor(path, AnimChannel::LocalPosition), time, Vec4(p, 0));
}
void AnimationClip::AddRotationKey(const std::string& path, float time, const Quat& q) {
  AddKey(TrackFor(path, AnimChannel::LocalRotation), time, FromQuat(glm::normalize(q)));
}
void AnimationClip::AddEulerKey(const std::string& path, float time, const Vec3& e) {
  AddRotationKey(path, time, Euler(e));
}
void AnimationClip::AddScaleKey(const std::string& path, float time, const Vec3& s) {
  AddKey(TrackFor(path, AnimChannel::LocalScale), time, Vec4(s, 0));
}
void AnimationClip::AddActiveKey(const std::string& path, float time, bool active) {
  AddKey(TrackFor(path, AnimChannel::Active), time, Vec4(active ? 1.0f : 0.0f, 0, 0, 0));
}

void AnimationClip::SetPropertyCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
  AnimationTrack& t = TrackFor(path, AnimChannel::Property, property);
  t.curve = std::move(curve);
  if (t.curve.length()) Grow(t.curve.keys().back().time);
}

// Touches existing tracks only; one created by a later key starts out Smooth again, so call this
// after adding the keys.
void AnimationClip::SetInterpolation(const std::string& path, Interpolation interpolation) {
  for (auto& t : tracks_)
    if (t.path == path && t.channel != AnimChannel::Active && t.channel != AnimChannel::Property)
      t.interpolation = interpolation;
}

void AnimationClip::AddEvent(float time, const std::string& functionName, OpArg parameter) {
  AnimationEvent e{time, functionName, std::move(parameter)};
  // Searching for the first later event keeps events of equal time in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(it, std::move(e));
  Grow(time);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  for (const auto& t : tracks_) {
    Transform* tr = Resolve(root, t.path);
    if (!tr) {
      LogOnce("clip-path:" + name + ":" + t.path, "clip '" + name + "': no object at path '" + t.path + "'");
      continue;
    }
    // The loop flag only shapes the slopes at the seam. Time is not wrapped here, so a time past
    // the last key yields that key's value.
    const Vec4 v = t.Sample(time, loop);
    switch (t.channel) {
      case AnimChannel::LocalPosition: tr->SetLocalPosition(Vec3(v)); break;
      case AnimChannel::LocalRotation: tr->SetLocalRotation(ToQuat(v)); break;
      case AnimChannel::LocalScale: tr->SetLocalScale(Vec3(v)); break;
      case AnimChannel::Active: tr->gameObject().SetActive(v.x > 0.5f); break;
      case AnimChannel::Property:
        if (const auto* set = AnimatedProperties::Find(t.property)) (*set)(tr->gameObject(), v.x);
        else LogOnce("anim-prop:" + t.property, "no animated property named '" + t.property + "'");
        break;
    }
  }
}

}  // namespace eng
