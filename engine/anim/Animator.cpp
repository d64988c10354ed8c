#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// A motion shorter than this plays as if it lasted this long (a one-key pose clip).
constexpr float kMinLength = 1.0f / 60.0f;
// Passes of one clip whose events a single frame may raise (a huge step on a tiny clip).
constexpr int kMaxPassesPerFrame = 64;

Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat ToQuat(const Vec4& v) {
  const float len2 = glm::dot(v, v);
  if (len2 < 1e-12f) return Quat(1, 0, 0, 0);
  return glm::normalize(Quat(v.w, v.x, v.y, v.z));
}

// Blends b into a by t: linear for vectors and values, normalised linear (short way)
// for rotations, a step at one half for the active flag.
Vec4 BlendValue(AnimChannel ch, const Vec4& a, const Vec4& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  switch (ch) {
    case AnimChannel::LocalRotation: {
      const Vec4 bb = glm::dot(a, b) < 0 ? -b : b;
      return FromQuat(ToQuat(a + (bb - a) * t));
    }
    case AnimChannel::Active: return t >= 0.5f ? b : a;
    default: return a + (b - a) * t;
  }
}

std::string BindingKey(const std::string& path, AnimChannel ch, const std::string& property) {
  return path + '\x1f' + std::to_string(static_cast<int>(ch)) + '\x1f' + property;
}

}  // namespace

// --- Runtime state ---------------------------------------------------------------------------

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

Animator::Animator() : impl_(std::make_unique<Impl>()) {}
Animator::~Animator() = default;

void Animator::Awake() { world().Ext<AnimationSystem>().Add(this); }

void Animator::OnDestroy() {
  if (auto* sys = world().FindExt<AnimationSystem>()) sys->Remove(this);
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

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
    v.b = p.type == ParameterType::Bool ? p.defaultBool : false;
    const int hash = StringToHash(p.name);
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
    int def = data.defaultState.empty() ? (data.states.empty() ? -1 : 0) : data.StateIndex(data.defaultState);
    if (def < 0 && !data.states.empty()) {
      LogOnce("anim-default:" + controller_->name + ":" + data.name,
              "layer '" + data.name + "': default state '" + data.defaultState + "' not found; the first state is used");
      def = 0;
    }
    rt.current = {def, 0, true};
  }
}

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
bool Animator::GetBool(int id) const {
  auto it = impl_->paramByHash.find(id);
  if (it == impl_->paramByHash.end()) return false;
  const auto& p = impl_->params[static_cast<size_t>(it->second)];
  return (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) && p.b;
}
bool Animator::GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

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
  if (layer == 0) return;  // the base layer always has full weight
  impl_->layers[static_cast<size_t>(layer)].weight = Clamp01(weight);
}

// --- States ------------------------------------------------------------------------------------

namespace {

float ClipLength(const AnimationClip* c) { return c ? std::max(c->length(), kMinLength) : kMinLength; }

}  // namespace

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float durationSeconds, int layer, float normalizedTime) {
  if (!controller_) {
    LogOnce("anim-nocontroller:" + gameObject().name, "animator on '" + gameObject().name + "' has no controller");
    return;
  }
  int l = layer;
  int s = -1;
  if (l < 0) {
    for (size_t i = 0; i < controller_->layers.size() && s < 0; ++i) {
      s = controller_->layers[i].StateIndex(state);
      if (s >= 0) l = static_cast<int>(i);
    }
  } else if (l < layerCount()) {
    s = controller_->layers[static_cast<size_t>(l)].StateIndex(state);
  }
  if (l < 0 || l >= layerCount() || s < 0) {
    LogOnce("anim-play:" + gameObject().name + ":" + state + ":" + std::to_string(layer),
            "animator on '" + gameObject().name + "': no state '" + state + "' in layer " + std::to_string(layer));
    return;
  }
  Impl::Layer& rt = impl_->layers[static_cast<size_t>(l)];
  if (durationSeconds <= 0 || rt.current.state < 0) {
    rt.current = {s, normalizedTime, true};
    rt.inTransition = false;
    return;
  }
  if (rt.inTransition) rt.current = rt.next;  // the fade in progress is cut short
  rt.next = {s, normalizedTime, true};
  rt.inTransition = true;
  rt.transitionTime = 0;
  rt.transitionDuration = durationSeconds;
}

namespace {

// Seconds of one pass of a state's motion with the current parameter values.
float MotionLength(const AnimatorState& s, const Animator& a, std::vector<float>& scratch) {
  if (s.tree) {
    const BlendTree& t = *s.tree;
    if (t.children.empty()) return kMinLength;
    scratch.resize(t.children.size());
    const float x = t.parameter.empty() ? 0.0f : a.GetFloat(t.parameter);
    const float y = t.parameterY.empty() ? 0.0f : a.GetFloat(t.parameterY);
    t.ComputeWeights(x, y, scratch);
    float len = 0;
    for (size_t i = 0; i < t.children.size(); ++i) {
      const float ts = std::abs(t.children[i].timeScale) > 1e-6f ? std::abs(t.children[i].timeScale) : 1.0f;
      len += scratch[i] * ClipLength(t.children[i].clip.get()) / ts;
    }
    return std::max(len, kMinLength);
  }
  return ClipLength(s.clip.get());
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const Impl::Layer& rt = impl_->layers[static_cast<size_t>(layer)];
  if (rt.current.state < 0) return info;
  const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(rt.current.state)];
  info.name = s.name;
  info.nameHash = StringToHash(s.name);
  info.normalizedTime = rt.current.time;
  info.length = MotionLength(s, *this, impl_->scratchWeights);
  info.speed = s.speed * (s.speedParameter.empty() ? 1.0f : GetFloat(s.speedParameter));
  info.loop = s.Loops();
  return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const Impl::Layer& rt = impl_->layers[static_cast<size_t>(layer)];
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
  if (bone == HumanBone::Count) return;
  bones_[static_cast<int>(bone)] = go;
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
  if (bone == HumanBone::Count) return nullptr;
  GameObject* go = bones_[static_cast<int>(bone)].get();
  return go ? &go->transform() : nullptr;
}

void Animator::SetIKPosition(AvatarIKGoal g, const Vec3& p) { goals_[static_cast<int>(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, const Quat& q) { goals_[static_cast<int>(g)].rotation = q; }
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].positionWeight = Clamp01(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { goals_[static_cast<int>(g)].rotationWeight = Clamp01(w); }
Vec3 Animator::GetIKPosition(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal g) const { return goals_[static_cast<int>(g)].rotationWeight; }
void Animator::SetLookAtPosition(const Vec3& p) { lookAtPosition_ = p; }
void Animator::SetLookAtWeight(float w) { lookAtWeight_ = Clamp01(w); }

// --- Binding ---------------------------------------------------------------------------------------

namespace {

void ForEachClip(const AnimatorState& s, const auto& fn) {
  if (s.tree) {
    for (const auto& c : s.tree->children)
      if (c.clip) fn(*c.clip);
  } else if (s.clip) {
    fn(*s.clip);
  }
}

Vec4 CurrentValue(GameObject& go, AnimChannel ch) {
  const Transform& t = go.transform();
  switch (ch) {
    case AnimChannel::LocalPosition: return Vec4(t.localPosition(), 0);
    case AnimChannel::LocalRotation: return FromQuat(t.localRotation());
    case AnimChannel::LocalScale: return Vec4(t.localScale(), 0);
    case AnimChannel::Active: return Vec4(go.activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
    case AnimChannel::Property: return Vec4(0);
  }
  return Vec4(0);
}

}  // namespace

static int ParamIndex(const Animator::Impl& m, const std::string& name) {
  auto it = m.paramByHash.find(Animator::StringToHash(name));
  return it == m.paramByHash.end() ? -1 : it->second;
}

static void BindImpl(Animator& a, Animator::Impl& m, const AnimatorController& ctrl) {
  m.bindings.clear();
  m.clipBindings.clear();
  std::unordered_map<std::string, int> byKey;
  GameObject& root = a.gameObject();
  const std::string& who = root.name;

  auto bindClip = [&](const AnimationClip& clip, std::vector<int>& layerSet) {
    auto [it, isNew] = m.clipBindings.try_emplace(&clip);
    std::vector<int>& per = it->second;
    if (isNew) {
      per.reserve(clip.tracks().size());
      for (const auto& tr : clip.tracks()) {
        const std::string key = BindingKey(tr.path, tr.channel, tr.property);
        auto found = byKey.find(key);
        if (found != byKey.end()) {
          per.push_back(found->second);
          continue;
        }
        Transform* t = tr.path.empty() ? &root.transform() : root.transform().Find(tr.path);
        const AnimatedProperties::Setter* setter = nullptr;
        if (tr.channel == AnimChannel::Property) {
          setter = AnimatedProperties::Find(tr.property);
          if (!setter)
            LogOnce("anim-prop:" + tr.property, "no animated property named '" + tr.property + "'; its curves are skipped");
        }
        if (!t) {
          LogOnce("anim-bind:" + who + ":" + tr.path,
                  "animator on '" + who + "': clip '" + clip.name + "' animates '" + tr.path + "', which is not there");
        }
        if (!t || (tr.channel == AnimChannel::Property && !setter)) {
          byKey[key] = -1;
          per.push_back(-1);
          continue;
        }
        Animator::Impl::Binding b;
        b.target = &t->gameObject();
        b.channel = tr.channel;
        b.setter = setter;
        b.path = tr.path;
        b.rest = tr.channel == AnimChannel::Property ? tr.Sample(0) : CurrentValue(t->gameObject(), tr.channel);
        const int idx = static_cast<int>(m.bindings.size());
        m.bindings.push_back(std::move(b));
        byKey[key] = idx;
        per.push_back(idx);
      }
    }
    for (int b : per)
      if (b >= 0) layerSet.push_back(b);
  };

  for (size_t l = 0; l < ctrl.layers.size(); ++l) {
    const AnimatorLayer& data = ctrl.layers[l];
    Animator::Impl::Layer& rt = m.layers[l];
    std::vector<int> set;
    for (const auto& s : data.states) ForEachClip(s, [&](const AnimationClip& c) { bindClip(c, set); });
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    rt.bindings = std::move(set);
    rt.maskPass.assign(rt.bindings.size(), 1);
    if (data.mask)
      for (size_t i = 0; i < rt.bindings.size(); ++i)
        rt.maskPass[i] = data.mask->Includes(m.bindings[static_cast<size_t>(rt.bindings[i])].path) ? 1 : 0;

    auto resolve = [&](const AnimatorTransition& t) {
      Animator::Impl::Transition r;
      r.data = &t;
      r.destination = data.StateIndex(t.destination);
      if (r.destination < 0)
        LogOnce("anim-dest:" + ctrl.name + ":" + data.name + ":" + t.destination,
                "layer '" + data.name + "': transition to unknown state '" + t.destination + "' is ignored");
      for (const auto& c : t.conditions) {
        const int p = ParamIndex(m, c.parameter);
        if (p < 0)
          LogOnce("anim-cond:" + ctrl.name + ":" + c.parameter,
                  "controller '" + ctrl.name + "': condition on unknown parameter '" + c.parameter + "' never holds");
        r.conditions.push_back({c.mode, p, c.threshold});
      }
      return r;
    };
    rt.stateTransitions.clear();
    rt.speedParam.clear();
    rt.treeParams.clear();
    for (const auto& s : data.states) {
      std::vector<Animator::Impl::Transition> ts;
      for (const auto& t : s.transitions) ts.push_back(resolve(t));
      rt.stateTransitions.push_back(std::move(ts));
      rt.speedParam.push_back(s.speedParameter.empty() ? -1 : ParamIndex(m, s.speedParameter));
      int px = -1, py = -1;
      if (s.tree) {
        px = s.tree->parameter.empty() ? -1 : ParamIndex(m, s.tree->parameter);
        py = s.tree->parameterY.empty() ? -1 : ParamIndex(m, s.tree->parameterY);
      }
      rt.treeParams.emplace_back(px, py);
    }
    rt.anyState.clear();
    for (const auto& t : data.anyStateTransitions) rt.anyState.push_back(resolve(t));
  }
  m.acc.assign(m.bindings.size(), Vec4(0));
  m.accWeight.assign(m.bindings.size(), 0);
  m.finalPose.assign(m.bindings.size(), Vec4(0));
  m.bound = true;
  (void)a;
}

// --- Evaluation --------------------------------------------------------------------------------------

namespace {

using Impl = Animator::Impl;

float ParamFloat(const Impl& m, int idx) {
  if (idx < 0) return 0;
  const auto& p = m.params[static_cast<size_t>(idx)];
  return p.type == ParameterType::Float ? p.f : p.type == ParameterType::Int ? static_cast<float>(p.i) : 0.0f;
}

bool ConditionHolds(const Impl& m, const Impl::Condition& c) {
  if (c.param < 0) return false;
  const auto& p = m.params[static_cast<size_t>(c.param)];
  const float v = p.type == ParameterType::Float ? p.f : static_cast<float>(p.i);
  switch (c.mode) {
    case ConditionMode::If: return (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) && p.b;
    case ConditionMode::IfNot: return (p.type == ParameterType::Bool || p.type == ParameterType::Trigger) && !p.b;
    case ConditionMode::Greater: return (p.type == ParameterType::Float || p.type == ParameterType::Int) && v > c.threshold;
    case ConditionMode::Less: return (p.type == ParameterType::Float || p.type == ParameterType::Int) && v < c.threshold;
    case ConditionMode::Equals: return p.type == ParameterType::Int && p.i == static_cast<int>(std::lround(c.threshold));
    case ConditionMode::NotEqual: return p.type == ParameterType::Int && p.i != static_cast<int>(std::lround(c.threshold));
  }
  return false;
}

// Whether the exit time of `t` falls within this frame's advance prev -> cur of a state.
bool ExitTimeReached(const AnimatorTransition& t, bool loops, float prev, float cur) {
  if (!t.hasExitTime) return true;
  if (loops && t.exitTime < 1) {
    // Crossed in some pass: prev < k + exit <= cur.
    const float k = std::floor(cur - t.exitTime);
    const float at = k + t.exitTime;
    return at > prev && at <= cur;
  }
  return cur >= t.exitTime;
}

// Collects the events of `clip` whose normalised position lies in the advance
// from `prev` to `cur` ([prev, cur] when `fresh`, else (prev, cur]).
void CollectEvents(const AnimationClip& clip, bool loops, float prev, float cur, bool fresh,
                   std::vector<Impl::Fired>& out) {
  const auto& evs = clip.events();
  if (evs.empty() || (prev == cur && !fresh)) return;
  const float len = clip.length();
  float lo = std::min(prev, cur), hi = std::max(prev, cur);
  const bool forward = cur >= prev;
  // The start point of a fresh play is included; the end point of the advance always.
  auto inRange = [&](float x) {
    if (forward) return (fresh ? x >= lo : x > lo) && x <= hi;
    return x >= lo && (fresh ? x <= hi : x < hi);
  };
  if (!loops) {
    for (const auto& e : evs) {
      const float f = len > 0 ? e.time / len : 0.0f;
      if (inRange(f)) out.push_back({&e});
    }
    return;
  }
  const int first = static_cast<int>(std::floor(lo));
  const int last = std::min(static_cast<int>(std::floor(hi)), first + kMaxPassesPerFrame);
  for (int c = first; c <= last; ++c)
    for (const auto& e : evs) {
      // An event at the very end of a pass sits at c + 1, where the next pass starts.
      const float f = len > 0 ? std::min(e.time / len, 1.0f) : 0.0f;
      if (inRange(static_cast<float>(c) + f)) out.push_back({&e});
    }
}

}  // namespace

void Animator::Evaluate(float deltaTime) {
  if (!controller_ || impl_->firing) return;
  std::shared_ptr<const AnimatorController> hold = controller_;  // an event may replace it
  const AnimatorController& ctrl = *hold;
  Impl& m = *impl_;
  if (!m.bound) BindImpl(*this, m, ctrl);
  const float dt = deltaTime * speed;
  m.fired.clear();
  std::fill(m.finalPose.begin(), m.finalPose.end(), Vec4(0));
  for (size_t b = 0; b < m.bindings.size(); ++b) m.finalPose[b] = m.bindings[b].rest;

  for (size_t l = 0; l < ctrl.layers.size(); ++l) {
    const AnimatorLayer& data = ctrl.layers[l];
    Impl::Layer& rt = m.layers[l];
    if (rt.current.state < 0) continue;

    auto stateSpeed = [&](int s) {
      const AnimatorState& st = data.states[static_cast<size_t>(s)];
      const int sp = rt.speedParam[static_cast<size_t>(s)];
      return st.speed * (sp >= 0 ? ParamFloat(m, sp) : 1.0f);
    };
    auto treeWeights = [&](int s) -> std::span<float> {
      const AnimatorState& st = data.states[static_cast<size_t>(s)];
      const auto [px, py] = rt.treeParams[static_cast<size_t>(s)];
      m.scratchWeights.resize(st.tree->children.size());
      st.tree->ComputeWeights(ParamFloat(m, px), ParamFloat(m, py), m.scratchWeights);
      return m.scratchWeights;
    };
    auto motionLength = [&](int s) {
      const AnimatorState& st = data.states[static_cast<size_t>(s)];
      if (!st.tree) return ClipLength(st.clip.get());
      if (st.tree->children.empty()) return kMinLength;
      auto w = treeWeights(s);
      float len = 0;
      for (size_t i = 0; i < st.tree->children.size(); ++i) {
        const float ts = std::abs(st.tree->children[i].timeScale) > 1e-6f ? std::abs(st.tree->children[i].timeScale) : 1.0f;
        len += w[i] * ClipLength(st.tree->children[i].clip.get()) / ts;
      }
      return std::max(len, kMinLength);
    };
    // Advances a playing state and collects the events it passed; returns the previous time.
    auto advance = [&](Impl::Play& p) {
      const AnimatorState& st = data.states[static_cast<size_t>(p.state)];
      const float prev = p.time;
      p.time += dt * stateSpeed(p.state) / motionLength(p.state);
      const bool loops = st.Loops();
      if (st.tree) {
        if (!st.tree->children.empty()) {
          auto w = treeWeights(p.state);
          const size_t best = static_cast<size_t>(std::max_element(w.begin(), w.end()) - w.begin());
          if (const AnimationClip* c = st.tree->children[best].clip.get())
            CollectEvents(*c, loops, prev, p.time, p.fresh, m.fired);
        }
      } else if (st.clip) {
        CollectEvents(*st.clip, loops, prev, p.time, p.fresh, m.fired);
      }
      p.fresh = false;
      return prev;
    };

    const float prev = advance(rt.current);
    if (rt.inTransition) {
      advance(rt.next);
      rt.transitionTime += dt;
      if (rt.transitionTime >= rt.transitionDuration) {
        rt.current = rt.next;
        rt.inTransition = false;
      }
    } else {
      // Transitions: any state first, then the current state's own.
      const bool loops = data.states[static_cast<size_t>(rt.current.state)].Loops();
      const Impl::Transition* chosen = nullptr;
      for (const auto& t : rt.anyState) {
        if (t.destination < 0) continue;
        if (t.destination == rt.current.state && !t.data->canTransitionToSelf) continue;
        if (!ExitTimeReached(*t.data, loops, prev, rt.current.time)) continue;
        if (std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return ConditionHolds(m, c); })) {
          chosen = &t;
          break;
        }
      }
      if (!chosen)
        for (const auto& t : rt.stateTransitions[static_cast<size_t>(rt.current.state)]) {
          if (t.destination < 0) continue;
          if (!ExitTimeReached(*t.data, loops, prev, rt.current.time)) continue;
          if (std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return ConditionHolds(m, c); })) {
            chosen = &t;
            break;
          }
        }
      if (chosen) {
        for (const auto& c : chosen->conditions)
          if (c.param >= 0 && m.params[static_cast<size_t>(c.param)].type == ParameterType::Trigger)
            m.params[static_cast<size_t>(c.param)].b = false;
        const Impl::Play dest{chosen->destination, chosen->data->offset, true};
        if (chosen->data->duration <= 0) {
          rt.current = dest;
        } else {
          rt.next = dest;
          rt.inTransition = true;
          rt.transitionTime = 0;
          rt.transitionDuration = chosen->data->duration;
        }
      }
    }

    // Sample this layer's motions into the accumulator.
    for (int b : rt.bindings) {
      m.acc[static_cast<size_t>(b)] = Vec4(0);
      m.accWeight[static_cast<size_t>(b)] = 0;
    }
    auto addClip = [&](const AnimationClip& clip, float normTime, bool loops, float w) {
      if (w <= 0) return;
      const float len = clip.length();
      const float t = loops ? Repeat(normTime, 1.0f) * len : Clamp01(normTime) * len;
      const auto& per = m.clipBindings[&clip];
      const auto& tracks = clip.tracks();
      for (size_t i = 0; i < tracks.size(); ++i) {
        const int b = per[i];
        if (b < 0) continue;
        Vec4 v = tracks[i].Sample(t, loops);
        Vec4& a = m.acc[static_cast<size_t>(b)];
        if (tracks[i].channel == AnimChannel::LocalRotation && glm::dot(a, v) < 0) v = -v;
        a += v * w;
        m.accWeight[static_cast<size_t>(b)] += w;
      }
    };
    // Share of this layer's blend held by states without a motion: that share lets the
    // layers below show through (an upper layer's empty "BaseState" overrides nothing).
    float passThrough = 0;
    auto addState = [&](const Impl::Play& p, float w) {
      if (w <= 0 || p.state < 0) return;
      const AnimatorState& st = data.states[static_cast<size_t>(p.state)];
      const bool loops = st.Loops();
      if (!st.clip && (!st.tree || st.tree->children.empty())) {
        passThrough += w;
        return;
      }
      if (st.tree) {
        auto tw = treeWeights(p.state);
        for (size_t i = 0; i < st.tree->children.size(); ++i)
          if (st.tree->children[i].clip) addClip(*st.tree->children[i].clip, p.time, loops, w * tw[i]);
      } else if (st.clip) {
        addClip(*st.clip, p.time, loops, w);
      }
    };
    const float blend = rt.inTransition && rt.transitionDuration > 0 ? Clamp01(rt.transitionTime / rt.transitionDuration) : 0.0f;
    addState(rt.current, 1 - blend);
    if (rt.inTransition) addState(rt.next, blend);

    // Channels a motion left short of its share take their rest value for the rest;
    // then the layer overrides the layers below by its weight times the share of its
    // blend that has a motion.
    const float cover = 1.0f - Clamp01(passThrough);
    const float lw = (l == 0 ? 1.0f : rt.weight) * cover;
    if (cover <= 1e-6f) continue;
    for (size_t i = 0; i < rt.bindings.size(); ++i) {
      const size_t b = static_cast<size_t>(rt.bindings[i]);
      const Impl::Binding& bind = m.bindings[b];
      Vec4 v = m.acc[b];
      const float w = m.accWeight[b];
      if (bind.channel == AnimChannel::Active) {
        v = w >= 0.5f * cover ? Vec4(v.x / w >= 0.5f ? 1.0f : 0.0f, 0, 0, 0) : bind.rest;
      } else {
        if (w < cover) {
          Vec4 r = bind.rest;
          if (bind.channel == AnimChannel::LocalRotation && glm::dot(v, r) < 0) r = -r;
          v += r * (cover - w);
        }
        v /= std::max(w, cover);
        if (bind.channel == AnimChannel::LocalRotation) v = FromQuat(ToQuat(v));
      }
      const float k = rt.maskPass[i] ? lw : 0.0f;
      m.finalPose[b] = BlendValue(bind.channel, m.finalPose[b], v, k);
    }
  }

  // Write the pose.
  for (size_t b = 0; b < m.bindings.size(); ++b) {
    const Impl::Binding& bind = m.bindings[b];
    GameObject* go = bind.target.get();
    if (!go) continue;
    const Vec4& v = m.finalPose[b];
    Transform& t = go->transform();
    switch (bind.channel) {
      case AnimChannel::LocalPosition: t.SetLocalPosition(Vec3(v)); break;
      case AnimChannel::LocalRotation: t.SetLocalRotation(ToQuat(v)); break;
      case AnimChannel::LocalScale: t.SetLocalScale(Vec3(v)); break;
      case AnimChannel::Active: go->SetActive(v.x >= 0.5f); break;
      case AnimChannel::Property:
        if (bind.setter) (*bind.setter)(*go, v.x);
        break;
    }
  }

  // Events last: their operations see this frame's pose, and may change parameters or
  // play states for the next frame without disturbing this one.
  if (!m.fired.empty()) {
    // Cleared however the loop ends, or the animator would never evaluate again.
    struct Firing {
      bool& flag;
      explicit Firing(bool& f) : flag(f) { flag = true; }
      ~Firing() { flag = false; }
    };
    std::vector<Impl::Fired> fired;
    fired.swap(m.fired);
    {
      Firing guard(m.firing);
      for (const auto& f : fired) {
        if (destroyRequested() || gameObject().destroyRequested()) break;
        gameObject().SendMessage(f.event->functionName, f.event->parameter);
      }
    }
    fired.clear();
    if (m.fired.empty()) m.fired.swap(fired);  // keep the capacity
  }
}

void Animator::SolveIK() {
  if (!controller_) return;
  const AnimatorController& ctrl = *controller_;
  static constexpr HumanBone kChains[4][3] = {
      {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
      {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
      {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
      {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
  };
  for (size_t l = 0; l < ctrl.layers.size(); ++l) {
    if (!ctrl.layers[l].ikPass) continue;
    // Held as weak handles: a receiver may destroy another during its pass.
    std::vector<Ref<Component>>& receivers = impl_->ikReceivers;
    receivers.clear();
    for (const auto& c : gameObject().components())
      if (c.get() != this && !c->destroyRequested() && c->enabled() && dynamic_cast<AnimatorIKReceiver*>(c.get()))
        receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      Component* c = r.get();
      if (!c) continue;
      world().Guard(c, "OnAnimatorIK", [&] { dynamic_cast<AnimatorIKReceiver*>(c)->OnAnimatorIK(static_cast<int>(l)); });
    }
    for (int g = 0; g < 4; ++g) {
      const Goal& goal = goals_[g];
      if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
      Transform* root = GetBoneTransform(kChains[g][0]);
      Transform* mid = GetBoneTransform(kChains[g][1]);
      Transform* tip = GetBoneTransform(kChains[g][2]);
      if (!root || !mid || !tip) continue;
      const Vec3 target = Lerp(tip->position(), goal.position, goal.positionWeight);
      const Quat rot = Slerp(tip->rotation(), goal.rotation, goal.rotationWeight);
      SolveTwoBoneIK(*root, *mid, *tip, target, nullptr, goal.rotationWeight > 0 ? &rot : nullptr);
    }
    if (lookAtWeight_ > 0) {
      // The neck takes part of the turn and the head the rest, so the head does not
      // twist on a still neck.
      auto turn = [&](Transform* t, float share) {
        if (!t) return;
        const Vec3 to = lookAtPosition_ - t->position();
        if (glm::length(to) < kEpsilon) return;
        const Quat full = FromToRotation(t->forward(), to);
        t->SetRotation(Slerp(Quat(1, 0, 0, 0), full, share * lookAtWeight_) * t->rotation());
      };
      turn(GetBoneTransform(HumanBone::Neck), 0.4f);
      turn(GetBoneTransform(HumanBone::Head), 1.0f);
    }
  }
}

}  // namespace eng
