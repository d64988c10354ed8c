#include "game/sound/Sonavel_mobile.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/sound/EngineLayer.h"

using enginesound::CurvePitch;
using enginesound::CurveVolume;

const Sonavel_mobile::Layer Sonavel_mobile::kLayers[4] = {
    {&Sonavel_mobile::idleClip, &Sonavel_mobile::idleSource, &Sonavel_mobile::idleVolCurve,
     &Sonavel_mobile::idlePitchCurve, false},
    {&Sonavel_mobile::lowOnClip, &Sonavel_mobile::lowOnSource, &Sonavel_mobile::lowVolCurve,
     &Sonavel_mobile::lowPitchCurve, false},
    {&Sonavel_mobile::medOnClip, &Sonavel_mobile::medOnSource, &Sonavel_mobile::medVolCurve,
     &Sonavel_mobile::medPitchCurve, false},
    {&Sonavel_mobile::highOnClip, &Sonavel_mobile::highOnSource, &Sonavel_mobile::highVolCurve,
     &Sonavel_mobile::highPitchCurve, true},
};

void Sonavel_mobile::RegisterOps(eng::OpTable<Sonavel_mobile>& t) {
  t.Add("CreateIdleSource", &Sonavel_mobile::CreateIdleSource);
  t.Add("CreateLowOnSource", &Sonavel_mobile::CreateLowOnSource);
  t.Add("CreateMedOnSource", &Sonavel_mobile::CreateMedOnSource);
  t.Add("CreateHighOnSource", &Sonavel_mobile::CreateHighOnSource);
  t.Add("CreateMaxRpmSource", &Sonavel_mobile::CreateMaxRpmSource);
  t.Add("CreateReversingSource", &Sonavel_mobile::CreateReversingSource);
  t.Add("DestroyAllSources", &Sonavel_mobile::DestroyAllSources);
  t.AddRoutine("DelayedStart", &Sonavel_mobile::DelayedStart);
}

float Sonavel_mobile::LayerVolume(const Layer& l) const {
  float v = CurveVolume(this->*l.volCurve, rpmRatio) * masterVolume;
  if (l.high && maxRpmSource && maxRpmSource->volume() >= kLimiterLoud) v /= kLimiterHighDivisor;
  return v;
}

float Sonavel_mobile::LayerPitch(const Layer& l) const {
  return CurvePitch(this->*l.pitchCurve, rpmRatio) * pitchMultiplier;
}

eng::AudioSource* Sonavel_mobile::CreateSource(const eng::AudioClipPtr& clip, float volume, float pitch, float startFraction) {
  enginesound::LayerSourceSettings s;
  s.spatialBlend = spatialBlend;
  s.rolloffMode = audioRolloffMode;
  s.dopplerLevel = dopplerLevel;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.group = audioMixer;
  return enginesound::CreateLayerSource(gameObject(), clip, s, volume, pitch, startFraction);
}

void Sonavel_mobile::CreateLayer(const Layer& l) {
  const eng::AudioClipPtr& clip = this->*l.clip;
  if (!clip) return;
  this->*l.source = CreateSource(clip, LayerVolume(l), LayerPitch(l), InStepFraction());
}

float Sonavel_mobile::InStepFraction() const {
  for (const Layer& other : kLayers)
    if (float f = enginesound::LoopFraction((this->*other.source).get()); f >= 0) return f;
  return std::max(0.0f, enginesound::LoopFraction(maxRpmSource.get()));
}

void Sonavel_mobile::CreateIdleSource() { CreateLayer(kLayers[0]); }
void Sonavel_mobile::CreateLowOnSource() { CreateLayer(kLayers[1]); }
void Sonavel_mobile::CreateMedOnSource() { CreateLayer(kLayers[2]); }
void Sonavel_mobile::CreateHighOnSource() { CreateLayer(kLayers[3]); }

void Sonavel_mobile::CreateMaxRpmSource() {
  if (!maxRPMClip) return;
  maxRpmSource = CreateSource(maxRPMClip, CurveVolume(maxRPMVolCurve, rpmRatio) * masterVolume,
                              CurvePitch(highPitchCurve, rpmRatio) * pitchMultiplier, InStepFraction());
}

void Sonavel_mobile::CreateReversingSource() {
  if (!reversingClip) return;
  reversingSource = CreateSource(reversingClip, CurveVolume(reversingVolCurve, rpmRatio) * masterVolume,
                                 CurvePitch(reversingPitchCurve, rpmRatio) * pitchMultiplier);
}

void Sonavel_mobile::DestroyAllSources() {
  enginesound::RemoveLayerSource(idleSource);
  enginesound::RemoveLayerSource(lowOnSource);
  enginesound::RemoveLayerSource(medOnSource);
  enginesound::RemoveLayerSource(highOnSource);
  if (maxRpmSource && useRPMLimit) enginesound::RemoveLayerSource(maxRpmSource);
  if (reversingSource && enableReverseGear) enginesound::RemoveLayerSource(reversingSource);
}

void Sonavel_mobile::StartUp() {
  spatialBlend = 1;
  startDelay = eng::WaitSeconds{kStartDelaySeconds};
  // The game controller's listener (on the rider) unless the editor or a feeder set one.
  if (!objAudioListner)
    if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance())
      objAudioListner = gc->playerComponentes.audioListner;
  rpmRatio = enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit);
  if (const eng::GameObject* l = objAudioListner.get())
    if (glm::length(l->transform().position() - transform().position()) <= maxDistance) isCameraNear = true;
}

void Sonavel_mobile::Start() { StartUp(); }

void Sonavel_mobile::OnEnable() { StartRoutine("DelayedStart", DelayedStart()); }

void Sonavel_mobile::OnDisable() { DestroyAllSources(); }

eng::Routine Sonavel_mobile::DelayedStart() {
  if (startDelay)
    co_await *startDelay;
  else
    co_await eng::NextFrame{};
  if (!idleSource) StartUp();
}

void Sonavel_mobile::LimiterStep() {
  if (!maxRPMClip) {
    useRPMLimit = false;
    return;
  }
  if (!useRPMLimit) {
    enginesound::RemoveLayerSource(maxRpmSource);
    return;
  }
  const float a = CurveVolume(maxRPMVolCurve, rpmRatio) * masterVolume;
  if (a > optimisationLevel) {
    if (!maxRpmSource) {
      CreateMaxRpmSource();
    } else {
      maxRpmSource->SetVolume(a);
      maxRpmSource->SetPitch(CurvePitch(highPitchCurve, rpmRatio) * pitchMultiplier);
    }
    return;
  }
  if (maxRpmSource && maxRpmSource->volume() > a) maxRpmSource->SetVolume(a);
  if (destroyAudioSources) enginesound::RemoveLayerSource(maxRpmSource);
}

void Sonavel_mobile::ReversingStep() {
  if (!enableReverseGear) {
    isReversing = false;
    enginesound::RemoveLayerSource(reversingSource);
    return;
  }
  if (!reversingClip) {
    isReversing = false;
    enableReverseGear = false;
    return;
  }
  if (!isReversing) {
    enginesound::RemoveLayerSource(reversingSource);
    return;
  }
  const float a = CurveVolume(reversingVolCurve, rpmRatio) * masterVolume;
  if (a > optimisationLevel) {
    if (!reversingSource) {
      CreateReversingSource();
    } else {
      const float s = carCurrentSpeed / kReversingSpeedScale;
      reversingSource->SetVolume(CurveVolume(reversingVolCurve, s) * masterVolume);
      reversingSource->SetPitch(CurvePitch(reversingPitchCurve, s));
    }
    return;
  }
  if (destroyAudioSources) enginesound::RemoveLayerSource(reversingSource);
}

void Sonavel_mobile::Update() {
  if (!isCameraNear) {
    if (!sourcesReleased) {
      DestroyAllSources();
      sourcesReleased = true;
    }
    return;
  }
  rpmRatio = enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit);
  for (const Layer& l : kLayers) {
    if (!(this->*l.clip)) continue;
    eng::Ref<eng::AudioSource>& src = this->*l.source;
    const float v = LayerVolume(l);
    if (!src) {
      if (v > optimisationLevel) CreateLayer(l);
    } else {
      src->SetVolume(v);
      src->SetPitch(LayerPitch(l));
    }
    if (src && destroyAudioSources && src->volume() < optimisationLevel) enginesound::RemoveLayerSource(src);
  }
  LimiterStep();
  ReversingStep();
}

void Sonavel_mobile::FixedUpdate() {
  if (const eng::GameObject* l = objAudioListner.get()) {
    if (glm::length(l->transform().position() - transform().position()) > maxDistance) {
      isCameraNear = false;
    } else {
      isCameraNear = true;
      sourcesReleased = false;
    }
  } else {
    return;  // no listener: the synthesiser stays as near or far as it was
  }
  if (!enableReverseGear && reversingSource) enginesound::RemoveLayerSource(reversingSource);
  if (!useRPMLimit && maxRpmSource) enginesound::RemoveLayerSource(maxRpmSource);
}
