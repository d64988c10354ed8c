/*
 * Turns the names and paths of a controller into indices held in the animator's runtime state.
 * Bind clears the old bindings, then goes layer by layer: it resolves the clips of the states,
 * collects the bindings the layer touches, applies its mask, and resolves transitions and
 * parameters. Bindings are shared between layers, and -1 marks what could not be resolved. The
 * runtime state must already hold an entry for each controller layer and the table of parameter
 * hashes, since neither is created here.
 */
#include "engine/anim/AnimatorRuntime.h"

// Binding: each track of the controller's clips resolved to the object it animates
// (once per path and channel, with the value it had as its rest value), and each
// transition, condition and speed or blend parameter resolved to its index.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng::anim_detail {

namespace {

// The separator keeps the parts apart, so that a path and a property cannot run together into the
// key of a different track.
std::string BindingKey(const std::string& path, AnimChannel ch, const std::string& property) {
  return path + '\x1f' + std::to_string(static_cast<int>(ch)) + '\x1f' + property;
}

void ForEachClip(const AnimatorState& s, const auto& fn) {
  // A tree hides the state's own clip even when it has no children, so that clip is not bound
  // through this state.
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
    // Properties have no value to read back here; Bind takes the track's sample at time 0 instead.
    case AnimChannel::Property: return Vec4(0);
  }
  return Vec4(0);
}

}  // namespace

int ParamIndex(const Impl& m, const std::string& name) {
  auto it = m.paramByHash.find(Animator::StringToHash(name));
  return it == m.paramByHash.end() ? -1 : it->second;
}

void Bind(Animator& a, Impl& m, const AnimatorController& ctrl) {
  m.bindings.clear();
  m.clipBindings.clear();
  std::unordered_map<std::string, int> byKey;
  GameObject& root = a.gameObject();
  const std::string& who = root.name;

  auto bindClip = [&](const AnimationClip& clip, std::vector<int>& layerSet) {
    // Keyed by the clip's address: a clip used by several states or layers is resolved once, while
    // its bindings are still added to each layer's set below.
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
          // The failure is remembered too, and the -1 keeps `per` in step with clip.tracks():
          // entry i belongs to track i.
          byKey[key] = -1;
          per.push_back(-1);
          continue;
        }
        Animator::Impl::Binding b;
        b.target = &t->gameObject();
        b.channel = tr.channel;
        b.setter = setter;
        b.path = tr.path;
        // Transform channels and the active flag are read from the live object, so binding again
        // after a pose was written makes that pose the rest values. For a property, the first
        // track bound to it supplies the rest value.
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
    // States often share channels; sorting first lets unique drop all repeats, e.g. {3, 1, 3}
    // becomes {1, 3}.
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    rt.bindings = std::move(set);
    // Runs parallel to rt.bindings, so it must be filled after the set is final; without a mask
    // every entry stays 1.
    rt.maskPass.assign(rt.bindings.size(), 1);
    if (data.mask)
      for (size_t i = 0; i < rt.bindings.size(); ++i)
        rt.maskPass[i] = data.mask->Includes(m.bindings[static_cast<size_t>(rt.bindings[i])].path) ? 1 : 0;

    auto resolve = [&](const AnimatorTransition& t) {
      Animator::Impl::Transition r;
      // Points into the controller's own data, so its transitions must stay in place for as long
      // as this binding is used.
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
        // Kept even when the parameter is unknown (-1): leaving it out would give the transition
        // one condition fewer to meet.
        r.conditions.push_back({c.mode, p, c.threshold});
      }
      return r;
    };
    rt.stateTransitions.clear();
    rt.speedParam.clear();
    rt.treeParams.clear();
    // Each state adds one entry to all three lists, so a state's index in the layer also finds its
    // transitions, speed parameter and tree parameters.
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
  // Sized only now, because the layers above keep adding bindings; each buffer has one slot per
  // binding.
  m.acc.assign(m.bindings.size(), Vec4(0));
  m.accWeight.assign(m.bindings.size(), 0);
  m.finalPose.assign(m.bindings.size(), Vec4(0));
  m.bound = true;
}

}  // namespace eng::anim_detail
