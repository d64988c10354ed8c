#pragma once
// The machinery both engine-sound synthesisers (Sonavel, Sonavel_mobile) run on their
// own fields: the layer table, the per-frame layer rules, the limiter and reversing
// steps, source creation and release, and the listener distance. The synthesisers
// keep their own public fields (same names in both); these templates read and write
// them by name, so each class stays a plain component with its own defaults.
//
// S is the synthesiser. It has the public fields masterVolume, pitchMultiplier,
// optimisationLevel, destroyAudioSources, rpmRatio, carCurrentSpeed, useRPMLimit,
// enableReverseGear, isReversing, the source settings (spatialBlend, audioRolloffMode,
// dopplerLevel, minDistance, maxDistance, audioMixer), objAudioListner, the limiter's
// and reversing layer's clips, curves and sources, and the operations
// CreateMaxRpmSource and CreateReversingSource.
#include <algorithm>
#include <span>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/sound/EngineLayer.h"

namespace enginesound {

// Seconds DelayedStart waits once the start-up has made its wait.
inline constexpr float kStartDelaySeconds = 0.15f;
// Road speed that maps to 1 on the reversing curves.
inline constexpr float kReversingSpeedScale = 55.0f;
// While the limiter sounds at this volume or more, the high on-throttle layer is
// divided by kLimiterHighDivisor.
inline constexpr float kLimiterLoud = 0.95f;
inline constexpr float kLimiterHighDivisor = 3.3f;

// Which throttle weight a layer takes: none, the throttle g, or 1 - g.
enum class Weight { None, On, Off };

// One idle or throttle layer of synthesiser S: its clip, source and curves.
template <class S>
struct LayerSpec {
  eng::AudioClipPtr S::*clip;
  eng::Ref<eng::AudioSource> S::*source;
  eng::AnimationCurve S::*volCurve;
  eng::AnimationCurve S::*pitchCurve;
  Weight weight;
  bool highOn;  // divided while the limiter is loud
};

// The table of a synthesiser's layers (not deduced: a class's array converts to it).
template <class S>
using Layers = std::type_identity_t<std::span<const LayerSpec<S>>>;

// A layer's volume this frame at throttle g, limiter division included. The limiter's
// volume is the one the previous pass left: the limiter comes later in the pass.
template <class S>
float LayerVolume(const S& s, const LayerSpec<S>& l, float g) {
  float v = CurveVolume(s.*l.volCurve, s.rpmRatio) * s.masterVolume;
  if (l.weight == Weight::On) v *= g;
  if (l.weight == Weight::Off) v *= 1 - g;
  if (l.highOn && s.maxRpmSource && s.maxRpmSource->volume() >= kLimiterLoud) v /= kLimiterHighDivisor;
  return v;
}

template <class S>
float LayerPitch(const S& s, const LayerSpec<S>& l) {
  return CurvePitch(s.*l.pitchCurve, s.rpmRatio) * s.pitchMultiplier;
}

// The limiter's volume and pitch at the current ratio.
template <class S>
float LimiterVolume(const S& s) {
  return CurveVolume(s.maxRPMVolCurve, s.rpmRatio) * s.masterVolume;
}
template <class S>
float LimiterPitch(const S& s) {
  return CurvePitch(s.highPitchCurve, s.rpmRatio) * s.pitchMultiplier;
}

template <class S>
eng::AudioSource* CreateSource(S& s, const eng::AudioClipPtr& clip, float volume, float pitch,
                               float startFraction = 0) {
  LayerSourceSettings set;
  set.spatialBlend = s.spatialBlend;
  set.rolloffMode = s.audioRolloffMode;
  set.dopplerLevel = s.dopplerLevel;
  set.minDistance = s.minDistance;
  set.maxDistance = s.maxDistance;
  set.group = s.audioMixer;
  return CreateLayerSource(s.gameObject(), clip, set, volume, pitch, startFraction);
}

// Where a joining layer starts in its loop: in step with the first layer sounding
// (the limiter last), or at the start when none is.
template <class S>
float InStepFraction(const S& s, Layers<S> layers) {
  for (const LayerSpec<S>& other : layers)
    if (float f = LoopFraction((s.*other.source).get()); f >= 0) return f;
  return std::max(0.0f, LoopFraction(s.maxRpmSource.get()));
}

// Creates the layer's source at throttle g; nothing without its clip.
template <class S>
void CreateLayer(S& s, Layers<S> layers, const LayerSpec<S>& l, float g) {
  const eng::AudioClipPtr& clip = s.*l.clip;
  if (!clip) return;
  s.*l.source = CreateSource(s, clip, LayerVolume(s, l, g), LayerPitch(s, l), InStepFraction(s, layers));
}

template <class S>
void CreateLimiterSource(S& s, Layers<S> layers) {
  if (!s.maxRPMClip) return;
  s.maxRpmSource = CreateSource(s, s.maxRPMClip, LimiterVolume(s), LimiterPitch(s), InStepFraction(s, layers));
}

// A new reversing source starts from the ratio (with the pitch factor); the later
// frames follow the road speed.
template <class S>
void CreateReversingLayerSource(S& s) {
  if (!s.reversingClip) return;
  s.reversingSource = CreateSource(s, s.reversingClip, CurveVolume(s.reversingVolCurve, s.rpmRatio) * s.masterVolume,
                                   CurvePitch(s.reversingPitchCurve, s.rpmRatio) * s.pitchMultiplier);
}

// Removes the layer sources in table order, then the limiter's while the limiter is
// allowed and the reversing one while reversing is allowed.
template <class S>
void RemoveAllSources(S& s, Layers<S> layers) {
  for (const LayerSpec<S>& l : layers) RemoveLayerSource(s.*l.source);
  if (s.maxRpmSource && s.useRPMLimit) RemoveLayerSource(s.maxRpmSource);
  if (s.reversingSource && s.enableReverseGear) RemoveLayerSource(s.reversingSource);
}

// The idle and throttle layers of one pass, in table order, at throttle g. A layer is
// created only when its volume, throttle weight included, is above the threshold, so a
// layer weighted to 0 gets no silent source; a source below the threshold goes.
//
// A source goes only once it has sounded a frame at a volume below the threshold: the
// sound it plays is cut off at once, so cutting it while it is still loud (its volume
// fell from well above the threshold in one frame, as when the revolutions drop on a
// throttle release and a slow frame) is a click. The volume set this frame is what the
// device plays until the next, and the voice goes from there.
template <class S>
void LayerStep(S& s, Layers<S> layers, float g) {
  for (const LayerSpec<S>& l : layers) {
    if (!(s.*l.clip)) continue;
    eng::Ref<eng::AudioSource>& src = s.*l.source;
    const float v = LayerVolume(s, l, g);
    bool quiet = false;  // sounding below the threshold since the last frame
    if (!src) {
      if (v > s.optimisationLevel) CreateLayer(s, layers, l, g);
    } else {
      quiet = src->volume() < s.optimisationLevel;
      src->SetVolume(v);
      src->SetPitch(LayerPitch(s, l));
    }
    if (src && s.destroyAudioSources && quiet && src->volume() < s.optimisationLevel) RemoveLayerSource(src);
  }
}

// The rev limiter of one pass. Without its clip the limiter is switched off.
template <class S>
void LimiterStep(S& s) {
  if (!s.maxRPMClip) {
    s.useRPMLimit = false;
    return;
  }
  if (!s.useRPMLimit) {
    RemoveLayerSource(s.maxRpmSource);
    return;
  }
  const float a = LimiterVolume(s);
  if (a > s.optimisationLevel) {
    if (!s.maxRpmSource) {
      s.CreateMaxRpmSource();
    } else {
      s.maxRpmSource->SetVolume(a);
      s.maxRpmSource->SetPitch(LimiterPitch(s));
    }
    return;
  }
  // Down to the threshold first; the source goes a frame later (see LayerStep).
  if (s.maxRpmSource && s.maxRpmSource->volume() > a) {
    s.maxRpmSource->SetVolume(a);
    return;
  }
  if (s.destroyAudioSources) RemoveLayerSource(s.maxRpmSource);
}

// The reversing layer of one pass. Without its clip reversing is switched off. Whether
// it sounds goes by the ratio; once it does, it follows the road speed (no pitch factor).
template <class S>
void ReversingStep(S& s) {
  if (!s.enableReverseGear) {
    s.isReversing = false;
    RemoveLayerSource(s.reversingSource);
    return;
  }
  if (!s.reversingClip) {
    s.isReversing = false;
    s.enableReverseGear = false;
    return;
  }
  if (!s.isReversing) {
    RemoveLayerSource(s.reversingSource);
    return;
  }
  const float a = CurveVolume(s.reversingVolCurve, s.rpmRatio) * s.masterVolume;
  if (a > s.optimisationLevel) {
    if (!s.reversingSource) {
      s.CreateReversingSource();
    } else {
      const float speed = s.carCurrentSpeed / kReversingSpeedScale;
      s.reversingSource->SetVolume(CurveVolume(s.reversingVolCurve, speed) * s.masterVolume);
      s.reversingSource->SetPitch(CurvePitch(s.reversingPitchCurve, speed));
    }
    return;
  }
  if (s.destroyAudioSources) RemoveLayerSource(s.reversingSource);
}

// Steps 3 to 5 of the per-frame pass, once the ratio (and throttle g) are set.
template <class S>
void SoundStep(S& s, Layers<S> layers, float g) {
  LayerStep(s, layers, g);
  LimiterStep(s);
  ReversingStep(s);
}

// The listener exists and lies within maxDistance of the synthesiser (equal counts).
template <class S>
bool ListenerWithin(const S& s) {
  const eng::GameObject* l = s.objAudioListner.get();
  return l && glm::length(l->transform().position() - s.transform().position()) <= s.maxDistance;
}

// Step 1 of the per-frame pass: while the listener is far, the first far frame
// releases every source (S::DestroyAllSources, when `release`) and marks them released;
// true while far, and the pass ends there.
template <class S>
bool FarFromListener(S& s, bool release) {
  if (s.isCameraNear) return false;
  if (!s.sourcesReleased) {
    if (release) s.DestroyAllSources();
    s.sourcesReleased = true;
  }
  return true;
}

// The restart routine: waits on the start-up's wait (one frame before the first
// start-up has made it), then runs the start-up again when the idle layer still has no
// source.
template <class S>
eng::Routine DelayedRestart(S& s, void (S::*startUp)()) {
  if (s.startDelay)
    co_await *s.startDelay;
  else
    co_await eng::NextFrame{};
  if (!s.idleSource) (s.*startUp)();
}

}  // namespace enginesound
