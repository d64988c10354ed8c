/*
 * Holds an animator's runtime state and runs its per-frame evaluation. SetController copies
 * parameters and layers out of the shared, read-only controller into tables with matching layer
 * indices; the setters and CrossFade then change only those tables. Evaluate reads them once per
 * frame: it binds if needed, starts from the rest pose, advances and blends the layers in order,
 * writes the pose and finally sends the clip events. IK goals are merely stored here and are used
 * by the separate IK pass that follows.
 */
#include "engine/anim/Animator.h"

// The animator's component side: controller, parameters, states and layers as code sees
// them, the humanoid bones and goals, and the order of one evaluation. The steps of an
// evaluation live in AnimatorBinding.cpp, AnimatorStateMachine.cpp and AnimatorPose.cpp;
// the IK pass in AnimatorIK.cpp.
#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

using namespace anim_detail;

Animator::Animator() : impl_(std::make_unique<Impl>()) {}
Animator::~Animator() = default;

void Animator::Awake() { world().Ext<AnimationSystem>().Add(this); }

// Uses the lookup that can return null, so an animator destroyed when the world has no animation
// system simply skips the removal.
void Animator::OnDestroy() {
  if (auto* sys = world().FindExt<AnimationSystem>()) sys->Remove(this);
}

// The hash depends on nothing but the bytes of the name, so an id can be computed once and reused
// with the overloads that take an int. Upper and lower case give different ids.
int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Starts over completely: parameters return to their defaults, layers to their default states and
// weights, and transitions are dropped, even when the same controller is passed again. Null leaves
// the animator without parameters or layers, and Evaluate then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Impl& m = *impl_;
  m.params.clear();
  m.paramNames.clear();
  m.paramByHash.clear();
  m.layers.clear();
  m.bound = false;
  if (!controller_) return;
  for (const auto& p : controller_->parameters) {
    Impl::Param v;
    v.type = p.type;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset whatever default the controller gives it.
    v.b = p.type == ParameterType::Bool ? p.defaultBool : false;
    const int hash = StringToHash(p.name);
    // Parameters are told apart by hash alone. Skipping the repeated one before anything is pushed
    // keeps params and paramNames at equal length and the stored indices valid.
    if (m.paramByHash.count(hash)) {
      LogOnce("anim-dup-param:" + controller_->name + ":" + p.name,
              "controller '" + controller_->name + "': parameter '" + p.name + "' defined twice; the first is used");
      continue;
    }
    m.paramByHash[hash] = static_cast<int>(m.params.size());
    m.params.push_back(v);
    m.paramNames.push_back(p.name);
  }
  m.layers.resize(controller_->layers.size());
  for (size_t l = 0; l < m.layers.size(); ++l) {
    const AnimatorLayer& data = controller_->layers[l];
    Impl::Layer& rt = m.layers[l];
    rt.weight = l == 0 ? 1.0f : Clamp01(data.defaultWeight);
    // An unnamed default means the first state. With three states and a default name that isn't
    // among them, the lookup gives -1 and the block below turns it into 0. A layer without states
    // keeps -1, which Evaluate skips.
    int def = data.defaultState.empty() ? (data.states.empty() ? -1 : 0) : data.StateIndex(data.defaultState);
    if (def < 0 && !data.states.empty()) {
      LogOnce("anim-default:" + controller_->name + ":" + data.name,
              "layer '" + data.name + "': default state '" + data.defaultState + "' not found; the first state is used");
      def = 0;
    }
    rt.current = {def, 0, true};
  }
}

// Only marks the bindings stale; the next Evaluate with a controller rebuilds them. Parameters,
// states and weights stay as they are.
void Animator::Rebind() { impl_->bound = false; }

// --- Parameters --------------------------------------------------------------------------------

namespace {
const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// Declares it and p in the calling method and leaves p null when the id is unknown or the type
// differs, so a mistaken call logs and changes nothing. WANT is evaluated only after the id was
// found, which is why it may dereference it. The log key is made of the object's name and the id,
// so animators on objects of the same name share one message.
#define ANIM_PARAM_LOOKUP(ID, WANT, WHAT)                                                                   \
  auto it = impl_->paramByHash.find(ID);                                                                    \
  Impl::Param* p = nullptr;                                                                                 \
  if (it == impl_->paramByHash.end()) {                                                                     \
    LogOnce("anim-param:" + gameObject().name + ":" + std::to_string(ID),                                   \
            "animator on '" + gameObject().name + "': no parameter " + (WHAT));                             \
  } else if (!(WANT)) {                                                                                     \
    p = &impl_->params[static_cast<size_t>(it->second)];                                                    \
    LogOnce("anim-param-type:" + gameObject().name + ":" + std::to_string(ID),                              \
            "animator on '" + gameObject().name + "': parameter " + (WHAT) + " is a " + TypeName(p->type)); \
    p = nullptr;                                                                                            \
  } else {                                                                                                  \
    p = &impl_->params[static_cast<size_t>(it->second)];                                                    \
  }

void Animator::SetFloat(int id, float v) {
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Float,
                    "#" + std::to_string(id))
  if (p) p->f = v;
}
void Animator::SetFloat(const std::string& name, float v) {
  const int id = StringToHash(name);
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Float, "'" + name + "'")
  if (p) p->f = v;
}
// An Int parameter is converted, so blend trees and speed factors can be driven by one. Unknown
// names and the other types read as 0 without a log line.
float Animator::GetFloat(int id) const {
  auto it = impl_->paramByHash.find(id);
  if (it == impl_->paramByHash.end()) return 0;
  const auto& p = impl_->params[static_cast<size_t>(it->second)];
  return p.type == ParameterType::Float ? p.f : p.type == ParameterType::Int ? static_cast<float>(p.i) : 0.0f;
}
float Animator::GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }

void Animator::SetInteger(int id, int v) {
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Int,
                    "#" + std::to_string(id))
  if (p) p->i = v;
}
void Animator::SetInteger(const std::string& name, int v) {
  const int id = StringToHash(name);
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Int, "'" + name + "'")
  if (p) p->i = v;
}
// Unlike GetFloat, this does not convert: a Float parameter reads as 0.
int Animator::GetInteger(int id) const {
  auto it = impl_->paramByHash.find(id);
  if (it == impl_->paramByHash.end()) return 0;
  const auto& p = impl_->params[static_cast<size_t>(it->second)];
  return p.type == ParameterType::Int ? p.i : 0;
}
int Animator::GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }

void Animator::SetBool(int id, bool v) {
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Bool,
                    "#" + std::to_string(id))
  if (p) p->b = v;
}
void Animator::SetBool(const std::string& name, bool v) {
  const int id = StringToHash(name);
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Bool, "'" + name + "'")
  if (p) p->b = v;
}
// Also answers for a trigger, which reads true for as long as it is set.
bool Animator::GetBool(int id) const {
  auto it = impl_->paramByHash.find(id);
  if (it == impl_->paramByHash.end()) return false;
  const auto& p = impl_->params[static_cast<size_t>(it->second)];
  return (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) && p.b;
}
bool Animator::GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

// Raises a flag and nothing more; no state changes until the layers are next advanced. Setting it
// twice before then is the same as setting it once.
void Animator::SetTrigger(int id) {
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Trigger,
                    "#" + std::to_string(id))
  if (p) p->b = true;
}
void Animator::SetTrigger(const std::string& name) {
  const int id = StringToHash(name);
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Trigger,
                    "'" + name + "'")
  if (p) p->b = true;
}
void Animator::ResetTrigger(int id) {
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Trigger,
                    "#" + std::to_string(id))
  if (p) p->b = false;
}
void Animator::ResetTrigger(const std::string& name) {
  const int id = StringToHash(name);
  ANIM_PARAM_LOOKUP(id, impl_->params[static_cast<size_t>(it->second)].type == ParameterType::Trigger,
                    "'" + name + "'")
  if (p) p->b = false;
}
#undef ANIM_PARAM_LOOKUP

bool Animator::HasParameter(const std::string& name) const { return impl_->paramByHash.count(StringToHash(name)) > 0; }

// --- Layers ------------------------------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(impl_->layers.size()); }

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(const std::string& name) const { return controller_ ? controller_->LayerIndex(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return impl_->layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    LogOnce("anim-layer:" + gameObject().name + ":" + std::to_string(layer),
            "animator on '" + gameObject().name + "': no layer " + std::to_string(layer));
    return;
  }
  // SetController gives layer 0 a weight of 1 and this return keeps it there; the request is
  // ignored without a log line.
  if (layer == 0) return;  // the base layer always has full weight
  impl_->layers[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

// --- States ------------------------------------------------------------------------------------

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

// Play arrives here with duration 0 and takes the immediate branch. The target is not compared
// with the state already playing, so calling this every frame with the same name restarts the fade
// every frame.
void Animator::CrossFade(const std::string& state, float durationSeconds, int layer, float normalizedTime) {
  if (!controller_) {
    LogOnce("anim-nocontroller:" + gameObject().name, "animator on '" + gameObject().name + "' has no controller");
    return;
  }
  int l = layer;
  int s = -1;
  // A negative layer means search: the layers are tried in order and the first that has the state
  // wins. A state found in layers 1 and 2 therefore plays in layer 1.
  if (l < 0) {
    for (size_t i = 0; i < controller_->layers.size() && s < 0; ++i) {
      s = controller_->layers[i].StateIndex(state);
      if (s >= 0) l = static_cast<int>(i);
    }
  } else if (l < layerCount()) {
    s = controller_->layers[static_cast<size_t>(l)].StateIndex(state);
  }
  // A layer index past the end also lands here, since s was never looked up for it.
  if (l < 0 || l >= layerCount() || s < 0) {
    LogOnce("anim-play:" + gameObject().name + ":" + state + ":" + std::to_string(layer),
            "animator on '" + gameObject().name + "': no state '" + state + "' in layer " + std::to_string(layer));
    return;
  }
  Impl::Layer& rt = impl_->layers[static_cast<size_t>(l)];
  // A layer that has no current state has nothing to fade from, so it too enters the target at
  // once.
  if (durationSeconds <= 0 || rt.current.state < 0) {
    rt.current = {s, normalizedTime, true};
    rt.inTransition = false;
    return;
  }
  // A layer holds just two states. If A is fading to B when C is requested, B becomes the current
  // state, A is dropped, and the fade to C begins at 0.
  if (rt.inTransition) rt.current = rt.next;  // the fade in progress is cut short
  rt.next = {s, normalizedTime, true};
  rt.inTransition = true;
  rt.transitionTime = 0;
  rt.transitionDuration = durationSeconds;
}

namespace {

// Seconds of one pass of a state's motion with the current parameter values.
float MotionLength(const AnimatorState& s, const Animator& a, std::vector<float>& scratch) {
  // A tree's length is the weighted mean of its children's, so it changes with the blend
  // parameters. Weights 0.25 and 0.75 on clips of 1 s and 2 s, the second at time scale 2, give
  // 0.25 * 1 + 0.75 * 2 / 2 = 1 s.
  if (s.tree) {
    const BlendTree& t = *s.tree;
    if (t.children.empty()) return kMinLength;
    scratch.resize(t.children.size());
    const float x = t.parameter.empty() ? 0.0f : a.GetFloat(t.parameter);
    const float y = t.parameterY.empty() ? 0.0f : a.GetFloat(t.parameterY);
    t.ComputeWeights(x, y, scratch);
    float len = 0;
    for (size_t i = 0; i < t.children.size(); ++i) {
      // Direction does not matter for duration, hence the absolute value; a time scale of
      // practically zero counts as 1 to avoid dividing by it.
      const float ts = std::abs(t.children[i].timeScale) > 1e-6f ? std::abs(t.children[i].timeScale) : 1.0f;
      len += scratch[i] * ClipLength(t.children[i].clip.get()) / ts;
    }
    // The lower bound keeps the length above zero even when all weights are 0.
    return std::max(len, kMinLength);
  }
  return ClipLength(s.clip.get());
}

}  // namespace

// Returns a default-constructed info if there is no controller, layer or state. During a fade it
// describes the state being left; GetNextStateInfo has the one being entered.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const Impl::Layer& rt = impl_->layers[static_cast<size_t>(layer)];
  if (rt.current.state < 0) return info;
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(rt.current.state)];
  info.name = s.name;
  info.nameHash = StringToHash(s.name);
  info.normalizedTime = rt.current.time;
  // Measured with the parameter values of this moment. The call overwrites the animator's shared
  // weight buffer even though the method is const.
  info.length = MotionLength(s, *this, impl_->scratchWeights);
  // The animator's own speed is not included. A state speed of 1.5 with a parameter at 0.5 reports
  // 0.75, and a named parameter that does not exist reports 0, because GetFloat returns 0 for it.
  info.speed = s.speed * (s.speedParameter.empty() ? 1.0f : GetFloat(s.speedParameter));
  info.loop = s.Loops();
  return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const Impl::Layer& rt = impl_->layers[static_cast<size_t>(layer)];
  // Outside a transition next may still hold an old state, so the flag has to be tested first.
  if (!rt.inTransition || rt.next.state < 0) return info;
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(rt.next.state)];
  info.name = s.name;
  info.nameHash = StringToHash(s.name);
  info.normalizedTime = rt.next.time;
  info.length = MotionLength(s, *this, impl_->scratchWeights);
  info.speed = s.speed * (s.speedParameter.empty() ? 1.0f : GetFloat(s.speedParameter));
  info.loop = s.Loops();
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && impl_->layers[static_cast<size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, const std::string& state) const {
  return controller_ && layer >= 0 && layer < layerCount() &&
         controller_->layers[static_cast<size_t>(layer)].StateIndex(state) >= 0;
}

// --- Humanoid bones and goals --------------------------------------------------------------------

void Animator::SetHumanBone(HumanBone bone, GameObject* go) {
  // Count is the number of bones, not a bone; as an index it would lie past the end of the array.
  if (bone == HumanBone::Count) return;
  bones_[static_cast<int>(bone)] = go;
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
  if (bone == HumanBone::Count) return nullptr;
  GameObject* go = bones_[static_cast<int>(bone)].get();
  return go ? &go->transform() : nullptr;
}

// The goal setters only store values, and weights are limited to 0..1. AnimationSystem solves IK
// after all animators have evaluated, so a goal set in Update acts in the same frame and one set
// in LateUpdate in the next.
void Animator::SetIKPosition(AvatarIKGoal g, const Vec3& p) { goals_[static_cast<int>(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, const Quat& q) { goals_[static_cast<int>(g)].rotation = q; }
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].positionWeight = Clamp01(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].rotationWeight = Clamp01(w); }
Vec3 Animator::GetIKPosition(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].rotationWeight; }
void Animator::SetLookAtPosition(const Vec3& p) { lookAtPosition_ = p; }
void Animator::SetLookAtWeight(float w) { lookAtWeight_ = Clamp01(w); }

// --- Evaluation --------------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
  // The firing test stops an event's operation from evaluating this animator again while its
  // events are still being sent.
  if (!controller_ || impl_->firing) return;
  // This copy must outlive RaiseCollectedEvents: an operation may call SetController, and the
  // remaining events are reached through pointers that the old controller may be keeping alive.
  std::shared_ptr<const AnimatorController> hold = controller_;  // an event may replace it
  const AnimatorController& ctrl = *hold;
  Impl& m = *impl_;
  if (!m.bound) Bind(*this, m, ctrl);
  // Scales both state time and fades: at speed 2 a frame of 0.02 s advances the layers by 0.04 s.
  const float dt = deltaTime * speed;
  m.fired.clear();
  // Each frame starts again from the rest values, so a channel that no layer drives any longer
  // returns to rest instead of keeping last frame's value.
  std::fill(m.finalPose.begin(), m.finalPose.end(), Vec4(0));
  for (size_t b = 0; b < m.bindings.size(); ++b) m.finalPose[b] = m.bindings[b].rest;

  for (size_t l = 0; l < ctrl.layers.size(); ++l) {
    // Controller and runtime layers pair up by index; SetController sized them alike. The view
    // refers into m, so it must not be kept past a controller change.
    LayerView layer{ctrl.layers[l], m.layers[l], m};
    if (layer.rt.current.state < 0) continue;
    AdvanceLayer(layer, dt);
    BlendLayerPose(layer, l);
  }
  WritePose(m);
  RaiseCollectedEvents();
}

// Events last: their operations see this frame's pose, and may change parameters or
// play states for the next frame without disturbing this one.
void Animator::RaiseCollectedEvents() {
  Impl& m = *impl_;
  if (!fireEvents) m.fired.clear();
  if (m.fired.empty()) return;
  // Cleared however the loop ends, or the animator would never evaluate again.
  struct Firing {
    bool& flag;
    explicit Firing(bool& f) : flag(f) { flag = true; }
    ~Firing() { flag = false; }
  };
  std::vector<Impl::Fired> fired;
  // The list is moved out first so that operations can change the animator's own state without
  // disturbing the loop over it.
  fired.swap(m.fired);
  {
    Firing guard(m.firing);
    for (const auto& f : fired) {
      // An operation may ask for the destruction of this animator or its object; the events still
      // waiting are then dropped.
      if (destroyRequested() || gameObject().destroyRequested()) break;
      gameObject().SendMessage(f.event->functionName, f.event->parameter);
    }
  }
  fired.clear();
  // Hands the emptied buffer back so that the next frame with events need not allocate, unless
  // something was collected in the meantime.
  if (m.fired.empty()) m.fired.swap(fired);  // keep the capacity
}

}  // namespace eng
