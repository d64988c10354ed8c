#pragma once
// Private to the animator: its runtime state (bound channels, parameter values, the play
// state of each layer) and the steps of one evaluation, which live in
// AnimatorBinding.cpp (clips bound to bones), AnimatorStateMachine.cpp (states advance,
// transitions start, events collected) and AnimatorPose.cpp (motions sampled, layers
// blended, the pose written).
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

namespace anim_detail {

// A motion shorter than this plays as if it lasted this long (a one-key pose clip).
inline constexpr float kMinLength = 1.0f / 60.0f;
// Passes of one clip whose events a single frame may raise (a huge step on a tiny clip).
inline constexpr int kMaxPassesPerFrame = 64;

// Rotations travel through the pose as (x, y, z, w) vectors.
inline Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const Vec4& v) {
  const float len2 = glm::dot(v, v);
  if (len2 < 1e-12f) return Quat(1, 0, 0, 0);
  return glm::normalize(Quat(v.w, v.x, v.y, v.z));
}

inline float ClipLength(const AnimationClip* c) { return c ? std::max(c->length(), kMinLength) : kMinLength; }

}  // namespace anim_detail

// Runtime state of one animator.
struct Animator::Impl {
  struct Param {
    ParameterType type = ParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Binding {
    Ref<GameObject> target;
    AnimChannel channel = AnimChannel::LocalPosition;
    const AnimatedProperties::Setter* setter = nullptr;
    std::string path;
    Vec4 rest{0};
  };
  struct Condition {
    ConditionMode mode;
    int param;  // -1: unknown, never holds
    float threshold;
  };
  struct Transition {
    const AnimatorTransition* data;
    int destination;  // -1: unknown state, never starts
    std::vector<Condition> conditions;
  };
  struct Play {
    int state = -1;
    float time = 0;     // normalised
    bool fresh = true;  // events at `time` itself are still due
  };
  struct Layer {
    float weight = 1;
    Play current, next;
    bool inTransition = false;
    float transitionTime = 0, transitionDuration = 0;
    std::vector<int> bindings;          // channels some state of this layer animates
    std::vector<uint8_t> maskPass;      // per entry of `bindings`
    std::vector<std::vector<Transition>> stateTransitions;  // per state
    std::vector<Transition> anyState;
    std::vector<int> speedParam;        // per state, -1 for none
    std::vector<std::pair<int, int>> treeParams;  // per state: x and y parameter (-1 none)
  };
  // A pending event: raised after the pose of the frame is written.
  struct Fired {
    const AnimationEvent* event;
  };

  std::vector<Param> params;
  std::vector<std::string> paramNames;
  std::unordered_map<int, int> paramByHash;
  std::vector<Layer> layers;

  bool bound = false;
  std::vector<Binding> bindings;
  std::unordered_map<const AnimationClip*, std::vector<int>> clipBindings;  // per track
  std::vector<Vec4> acc, finalPose;
  std::vector<float> accWeight;
  std::vector<float> scratchWeights;
  std::vector<Fired> fired;
  bool firing = false;
  std::vector<Ref<Component>> ikReceivers;  // scratch of the IK pass
};

namespace anim_detail {

using Impl = Animator::Impl;

float ParamFloat(const Impl& m, int idx);
int ParamIndex(const Impl& m, const std::string& name);

// One layer during an evaluation: its authored data, its play state, and the animator's
// runtime state, with the per-state quantities that depend on the parameters.
struct LayerView {
  const AnimatorLayer& data;
  Impl::Layer& rt;
  Impl& m;

  // The state's speed times its speed parameter.
  float StateSpeed(int s) const;
  // Blend weights of a blend-tree state's children (held in m.scratchWeights).
  std::span<float> TreeWeights(int s) const;
  // Seconds of one pass of the state's motion.
  float MotionLength(int s) const;
};

// Resolves the controller's clips against the bones under the animator and its
// transitions and parameters against the controller (AnimatorBinding.cpp).
void Bind(Animator& a, Impl& m, const AnimatorController& ctrl);

// Advances the layer's states by `dt` scaled seconds, collecting the events they passed
// into m.fired, and moves its cross-fade on or starts the first transition whose
// conditions hold (AnimatorStateMachine.cpp).
void AdvanceLayer(LayerView& layer, float dt);

// Samples the layer's motions and blends them over the layers below in m.finalPose
// (AnimatorPose.cpp). `index` 0 is the base layer, always at full weight.
void BlendLayerPose(LayerView& layer, size_t index);
// Writes m.finalPose onto the bound objects.
void WritePose(Impl& m);

}  // namespace anim_detail

}  // namespace eng
