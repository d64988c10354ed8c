#include "engine/anim/AnimatorRuntime.h"

// The state machine of one layer: playing states advance by their speed, the clip events
// they pass are collected, a cross-fade moves on, and otherwise the first transition
// whose exit time and conditions hold starts.
#include <cmath>

namespace eng::anim_detail {

float ParamFloat(const Impl& m, int idx) {
  if (idx < 0) return 0;
  const auto& p = m.params[static_cast<size_t>(idx)];
  return p.type == ParameterType::Float ? p.f : p.type == ParameterType::Int ? static_cast<float>(p.i) : 0.0f;
}

float LayerView::StateSpeed(int s) const {
  const AnimatorState& st = data.states[static_cast<size_t>(s)];
  const int sp = rt.speedParam[static_cast<size_t>(s)];
  return st.speed * (sp >= 0 ? ParamFloat(m, sp) : 1.0f);
}

std::span<float> LayerView::TreeWeights(int s) const {
  const AnimatorState& st = data.states[static_cast<size_t>(s)];
  const auto [px, py] = rt.treeParams[static_cast<size_t>(s)];
  m.scratchWeights.resize(st.tree->children.size());
  st.tree->ComputeWeights(ParamFloat(m, px), ParamFloat(m, py), m.scratchWeights);
  return m.scratchWeights;
}

float LayerView::MotionLength(int s) const {
  const AnimatorState& st = data.states[static_cast<size_t>(s)];
  if (!st.tree) return ClipLength(st.clip.get());
  if (st.tree->children.empty()) return kMinLength;
  auto w = TreeWeights(s);
  float len = 0;
  for (size_t i = 0; i < st.tree->children.size(); ++i) {
    const float ts = std::abs(st.tree->children[i].timeScale) > 1e-6f ? std::abs(st.tree->children[i].timeScale) : 1.0f;
    len += w[i] * ClipLength(st.tree->children[i].clip.get()) / ts;
  }
  return std::max(len, kMinLength);
}

namespace {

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

// Advances a playing state and collects the events it passed; returns the previous time.
float AdvanceState(LayerView& layer, Impl::Play& p, float dt) {
  const AnimatorState& st = layer.data.states[static_cast<size_t>(p.state)];
  const float prev = p.time;
  p.time += dt * layer.StateSpeed(p.state) / layer.MotionLength(p.state);
  const bool loops = st.Loops();
  if (st.tree) {
    if (!st.tree->children.empty()) {
      auto w = layer.TreeWeights(p.state);
      const size_t best = static_cast<size_t>(std::max_element(w.begin(), w.end()) - w.begin());
      if (const AnimationClip* c = st.tree->children[best].clip.get())
        CollectEvents(*c, loops, prev, p.time, p.fresh, layer.m.fired);
    }
  } else if (st.clip) {
    CollectEvents(*st.clip, loops, prev, p.time, p.fresh, layer.m.fired);
  }
  p.fresh = false;
  return prev;
}

bool Holds(const Impl& m, const Impl::Transition& t) {
  return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return ConditionHolds(m, c); });
}

// The transition to take after the current state moved from `prev`: any state's first,
// then the current state's own; null when none holds.
const Impl::Transition* ChooseTransition(const LayerView& layer, float prev) {
  const Impl::Layer& rt = layer.rt;
  const bool loops = layer.data.states[static_cast<size_t>(rt.current.state)].Loops();
  for (const auto& t : rt.anyState) {
    if (t.destination < 0) continue;
    if (t.destination == rt.current.state && !t.data->canTransitionToSelf) continue;
    if (!ExitTimeReached(*t.data, loops, prev, rt.current.time)) continue;
    if (Holds(layer.m, t)) return &t;
  }
  for (const auto& t : rt.stateTransitions[static_cast<size_t>(rt.current.state)]) {
    if (t.destination < 0) continue;
    if (!ExitTimeReached(*t.data, loops, prev, rt.current.time)) continue;
    if (Holds(layer.m, t)) return &t;
  }
  return nullptr;
}

// Consumes the triggers the transition named and jumps or starts the cross-fade.
void StartTransition(LayerView& layer, const Impl::Transition& chosen) {
  Impl& m = layer.m;
  Impl::Layer& rt = layer.rt;
  for (const auto& c : chosen.conditions)
    if (c.param >= 0 && m.params[static_cast<size_t>(c.param)].type == ParameterType::Trigger)
      m.params[static_cast<size_t>(c.param)].b = false;
  const Impl::Play dest{chosen.destination, chosen.data->offset, true};
  if (chosen.data->duration <= 0) {
    rt.current = dest;
  } else {
    rt.next = dest;
    rt.inTransition = true;
    rt.transitionTime = 0;
    rt.transitionDuration = chosen.data->duration;
  }
}

}  // namespace

void AdvanceLayer(LayerView& layer, float dt) {
  Impl::Layer& rt = layer.rt;
  const float prev = AdvanceState(layer, rt.current, dt);
  if (rt.inTransition) {
    AdvanceState(layer, rt.next, dt);
    rt.transitionTime += dt;
    if (rt.transitionTime >= rt.transitionDuration) {
      rt.current = rt.next;
      rt.inTransition = false;
    }
  } else if (const Impl::Transition* chosen = ChooseTransition(layer, prev)) {
    StartTransition(layer, *chosen);
  }
}

}  // namespace eng::anim_detail
