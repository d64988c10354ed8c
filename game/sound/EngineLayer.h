#pragma once
// What the two engine-sound synthesisers (Sonavel, Sonavel_mobile) share: how a layer's
// audio source is made and removed, how a layer's curves are read, and the ratio of
// the revolutions to the limit.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace enginesound {

// The settings every layer source is created with.
struct LayerSourceSettings {
  float spatialBlend = 1;
  eng::AudioRolloffMode rolloffMode = eng::AudioRolloffMode::Custom;
  float dopplerLevel = 1;
  float minDistance = 1;   // metres
  float maxDistance = 50;  // metres
  eng::AudioMixerGroupPtr group;  // none: the default output
};

// Adds a looping source for `clip` to `owner`, sets it up, sets its volume and pitch,
// starts it at `startFraction` (0..1) of the clip and routes it to the group.
eng::AudioSource* CreateLayerSource(eng::GameObject& owner, const eng::AudioClipPtr& clip,
                                    const LayerSourceSettings& settings, float volume, float pitch,
                                    float startFraction = 0);

// How far through its loop a playing source is (0..1); -1 when it has no clip or is not
// playing. A layer that joins others starts at the same fraction of its own loop: the
// loops of one engine hold the same number of engine cycles, so they stay in step once
// each is pitched to the same revolutions, and blending them cancels nothing.
float LoopFraction(const eng::AudioSource* source);

// Stops and removes the source, if any, and leaves `source` empty.
void RemoveLayerSource(eng::Ref<eng::AudioSource>& source);

// A volume curve read at x; a layer without a volume curve is silent.
inline float CurveVolume(const eng::AnimationCurve& c, float x) { return c.length() ? c.Evaluate(x) : 0.0f; }
// A pitch curve read at x; a layer without a pitch curve plays at its recorded pitch.
inline float CurvePitch(const eng::AnimationCurve& c, float x) { return c.length() ? c.Evaluate(x) : 1.0f; }

// Revolutions over the limit (not clamped: above the limit gives more than 1). A limit
// at or below 0 gives 0 rather than dividing by it.
inline float RpmRatio(float rpm, float limit) { return limit > 0 ? rpm / limit : 0.0f; }

}  // namespace enginesound
