#include "engine/anim/AnimatorRuntime.h"

// Pose evaluation: each layer's playing motions sampled into an accumulator, weighted by
// the cross-fade and blend tree, then blended over the layers below by the layer's
// weight and mask; at the end the pose is written onto the bound objects.
#include "engine/core/GameObject.h"

namespace eng::anim_detail {

namespace {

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

// Sums the layer's motions into m.acc / m.accWeight; returns the share of the layer's
// blend held by states without a motion: that share lets the layers below show through
// (an upper layer's empty "BaseState" overrides nothing).
float SampleLayer(LayerView& layer) {
  Impl& m = layer.m;
  Impl::Layer& rt = layer.rt;
  const AnimatorLayer& data = layer.data;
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
      auto tw = layer.TreeWeights(p.state);
      for (size_t i = 0; i < st.tree->children.size(); ++i)
        if (st.tree->children[i].clip) addClip(*st.tree->children[i].clip, p.time, loops, w * tw[i]);
    } else if (st.clip) {
      addClip(*st.clip, p.time, loops, w);
    }
  };
  const float blend = rt.inTransition && rt.transitionDuration > 0 ? Clamp01(rt.transitionTime / rt.transitionDuration) : 0.0f;
  addState(rt.current, 1 - blend);
  if (rt.inTransition) addState(rt.next, blend);
  return passThrough;
}

}  // namespace

void BlendLayerPose(LayerView& layer, size_t l) {
  Impl& m = layer.m;
  Impl::Layer& rt = layer.rt;
  const float passThrough = SampleLayer(layer);
  // Channels a motion left short of its share take their rest value for the rest;
  // then the layer overrides the layers below by its weight times the share of its
  // blend that has a motion.
  const float cover = 1.0f - Clamp01(passThrough);
  const float lw = (l == 0 ? 1.0f : rt.weight) * cover;
  if (cover <= 1e-6f) return;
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

void WritePose(Impl& m) {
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
}

}  // namespace eng::anim_detail
