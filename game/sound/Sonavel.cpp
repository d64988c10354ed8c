#include "game/sound/Sonavel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/character/PersonagemController.h"
#include "game/sound/EngineLayer.h"

using enginesound::CurvePitch;
using enginesound::CurveVolume;

// The seven idle and throttle layers, in the order of the per-frame pass.
const Sonavel::Layer Sonavel::kLayers[7] = {
    {&Sonavel::idleClip, &Sonavel::idleSource, &Sonavel::idleVolCurve, &Sonavel::idlePitchCurve, Weight::None, false},
    {&Sonavel::lowOnClip, &Sonavel::lowOnSource, &Sonavel::lowVolCurve, &Sonavel::lowPitchCurve, Weight::On, false},
    {&Sonavel::lowOffClip, &Sonavel::lowOffSource, &Sonavel::lowVolCurve, &Sonavel::lowPitchCurve, Weight::Off, false},
    {&Sonavel::medOnClip, &Sonavel::medOnSource, &Sonavel::medVolCurve, &Sonavel::medPitchCurve, Weight::On, false},
    {&Sonavel::medOffClip, &Sonavel::medOffSource, &Sonavel::medVolCurve, &Sonavel::medPitchCurve, Weight::Off, false},
    {&Sonavel::highOnClip, &Sonavel::highOnSource, &Sonavel::highVolCurve, &Sonavel::highPitchCurve, Weight::On, true},
    {&Sonavel::highOffClip, &Sonavel::highOffSource, &Sonavel::highVolCurve, &Sonavel::highPitchCurve, Weight::Off,
     false},
};

void Sonavel::RegisterOps(eng::OpTable<Sonavel>& t) {
  t.Add("CreateIdleSource", &Sonavel::CreateIdleSource);
  t.Add("CreateLowOnSource", &Sonavel::CreateLowOnSource);
  t.Add("CreateLowOffSource", &Sonavel::CreateLowOffSource);
  t.Add("CreateMedOnSource", &Sonavel::CreateMedOnSource);
  t.Add("CreateMedOffSource", &Sonavel::CreateMedOffSource);
  t.Add("CreateHighOnSource", &Sonavel::CreateHighOnSource);
  t.Add("CreateHighOffSource", &Sonavel::CreateHighOffSource);
  t.Add("CreateMaxRpmSource", &Sonavel::CreateMaxRpmSource);
  t.Add("CreateReversingSource", &Sonavel::CreateReversingSource);
  t.Add("DestroyAllSources", &Sonavel::DestroyAllSources);
  t.Add("ApplyReverbZone", &Sonavel::ApplyReverbZone);
  t.AddRoutine("DelayedStart", &Sonavel::DelayedStart);
}

// --- Values of the current frame -----------------------------------------------------------

float Sonavel::Ratio() const { return enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit); }

float Sonavel::LayerVolume(const Layer& l) const {
  float v = CurveVolume(this->*l.volCurve, rpmRatio) * masterVolume;
  if (l.weight == Weight::On) v *= gasPedalValue;
  if (l.weight == Weight::Off) v *= 1 - gasPedalValue;
  // The limiter's volume is the one the previous pass left: the limiter comes later.
  if (l.highOn && maxRpmSource && maxRpmSource->volume() >= kLimiterLoud) v /= kLimiterHighDivisor;
  return v;
}

float Sonavel::LayerPitch(const Layer& l) const { return CurvePitch(this->*l.pitchCurve, rpmRatio) * pitchMultiplier; }

bool Sonavel::ListenerWithin() const {
  const eng::GameObject* l = objAudioListner.get();
  return l && glm::length(l->transform().position() - transform().position()) <= maxDistance;
}

// --- Sources ----------------------------------------------------------------------------------

eng::AudioSource* Sonavel::CreateSource(const eng::AudioClipPtr& clip, float volume, float pitch, float startFraction) {
  enginesound::LayerSourceSettings s;
  s.spatialBlend = spatialBlend;
  s.rolloffMode = audioRolloffMode;
  s.dopplerLevel = dopplerLevel;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.group = audioMixer;
  return enginesound::CreateLayerSource(gameObject(), clip, s, volume, pitch, startFraction);
}

void Sonavel::RemoveSource(eng::Ref<eng::AudioSource>& s) { enginesound::RemoveLayerSource(s); }

void Sonavel::CreateLayer(const Layer& l) {
  const eng::AudioClipPtr& clip = this->*l.clip;
  if (!clip) return;
  this->*l.source = CreateSource(clip, LayerVolume(l), LayerPitch(l), InStepFraction());
}

float Sonavel::InStepFraction() const {
  for (const Layer& other : kLayers)
    if (float f = enginesound::LoopFraction((this->*other.source).get()); f >= 0) return f;
  return std::max(0.0f, enginesound::LoopFraction(maxRpmSource.get()));
}

void Sonavel::CreateIdleSource() { CreateLayer(kLayers[0]); }
void Sonavel::CreateLowOnSource() { CreateLayer(kLayers[1]); }
void Sonavel::CreateLowOffSource() { CreateLayer(kLayers[2]); }
void Sonavel::CreateMedOnSource() { CreateLayer(kLayers[3]); }
void Sonavel::CreateMedOffSource() { CreateLayer(kLayers[4]); }
void Sonavel::CreateHighOnSource() { CreateLayer(kLayers[5]); }
void Sonavel::CreateHighOffSource() { CreateLayer(kLayers[6]); }

void Sonavel::CreateMaxRpmSource() {
  if (!maxRPMClip) return;
  maxRpmSource = CreateSource(maxRPMClip, CurveVolume(maxRPMVolCurve, rpmRatio) * masterVolume,
                              CurvePitch(highPitchCurve, rpmRatio) * pitchMultiplier, InStepFraction());
}

void Sonavel::CreateReversingSource() {
  if (!reversingClip) return;
  // A new reversing source starts from the ratio (with the pitch factor); the later
  // frames follow the road speed.
  reversingSource = CreateSource(reversingClip, CurveVolume(reversingVolCurve, rpmRatio) * masterVolume,
                                 CurvePitch(reversingPitchCurve, rpmRatio) * pitchMultiplier);
}

void Sonavel::DestroyAllSources() {
  RemoveSource(idleSource);
  RemoveSource(lowOnSource);
  RemoveSource(lowOffSource);
  RemoveSource(medOnSource);
  RemoveSource(medOffSource);
  RemoveSource(highOnSource);
  RemoveSource(highOffSource);
  if (maxRpmSource && useRPMLimit) RemoveSource(maxRpmSource);
  if (reversingSource && enableReverseGear) RemoveSource(reversingSource);
  if (auto* zone = gameObject().GetComponent<eng::AudioReverbZone>()) world().Destroy(zone);
}

void Sonavel::ApplyReverbZone() {
  auto* zone = gameObject().GetComponent<eng::AudioReverbZone>();
  if (reverbZoneSetting != eng::AudioReverbPreset::Off) {
    if (!zone) zone = gameObject().AddComponent<eng::AudioReverbZone>();
    zone->reverbPreset = reverbZoneSetting;
  } else if (zone) {
    world().Destroy(zone);
  }
  appliedReverbSetting = reverbZoneSetting;
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Sonavel::UpdateDerivedShake() {
  shakeAmplitude = (shakeMax - (1 - shakeVolumeChange)) * 0.5f;
  shakeCentre = (1 - shakeVolumeChange) + shakeAmplitude;
  lastShakeVolumeChange = shakeVolumeChange;
}

void Sonavel::StartUp() {
  spatialBlend = 1;
  startDelay = eng::WaitSeconds{kStartDelaySeconds};
  // A listener that a feeder or the editor set is kept; otherwise the rider's body.
  if (!objAudioListner)
    if (PersonagemController* holder = PersonagemController::Instance())
      objAudioListner = holder->personagem.player;
  rpmRatio = Ratio();
  if (objAudioListner) {
    isCameraNear = ListenerWithin();
    if (isCameraNear) ApplyReverbZone();
  }
  UpdateDerivedShake();
}

void Sonavel::Start() { StartUp(); }

void Sonavel::OnEnable() {
  StartRoutine("DelayedStart", DelayedStart());
  ApplyReverbZone();
}

void Sonavel::OnDisable() { DestroyAllSources(); }

eng::Routine Sonavel::DelayedStart() {
  // Before the first start-up has made the wait, this waits one frame.
  if (startDelay)
    co_await *startDelay;
  else
    co_await eng::NextFrame{};
  if (!idleSource) StartUp();
}

// --- The per-frame pass --------------------------------------------------------------------------

void Sonavel::ShakeMove(float r0, float base) {
  const double t = world().time.time();
  if (shakeLenghtSetting == ShakeLengthSetting::Fix) {
    gasPedalValue = shakeCentre + static_cast<float>(std::sin(t * shakeLength * r0)) * shakeAmplitude;
    shakenRpmRatio = base + static_cast<float>(std::sin(t * shakeLength)) * shakeAmplitude / 10;
  } else {
    const int k = random.Range(10, 100);  // 10..99
    gasPedalValue = shakeCentre + static_cast<float>(std::sin(t * r0 * k)) * shakeAmplitude;
    const int j = random.Range(10, 100);
    shakenRpmRatio = base + static_cast<float>(std::sin(t * j)) * shakeAmplitude / 10;
  }
}

void Sonavel::ThrottleStep() {
  const float base = Ratio();
  if (gasPedalValueSetting == GasPedalSetting::NotSimulated) {
    rpmRatio = base;
    return;
  }
  if (shakeVolumeChange != lastShakeVolumeChange) UpdateDerivedShake();
  const float step = world().time.deltaTime() * gasPedalSimSpeed;
  const float r0 = rpmRatio;
  float r = base;
  auto shake = [&] {
    ShakeMove(r0, base);
    shakeProgress += random.Range(0.01f, 0.12f);
    r = shakenRpmRatio;
  };
  switch (engineShakeSetting) {
    case EngineShakeSetting::Off:
      gasPedalValue = eng::Lerp(gasPedalValue, gasPedalPressing ? 1.0f : 0.0f, step);
      break;
    case EngineShakeSetting::AllwaysOn:
      if (!gasPedalPressing) {
        gasPedalValue = eng::Lerp(gasPedalValue, 0.0f, step);
        shakeProgress = 0;
      } else if (shakeProgress < 1) {
        shake();
      } else {
        gasPedalValue = eng::Lerp(gasPedalValue, 1.0f, step);
      }
      break;
    case EngineShakeSetting::Random:
      if (gasPedalPressing) {
        if (pressRoll == 0) pressRoll = random.Range(0.1f, 1.0f);
        if (pressRoll < randomChance && shakeProgress < 1)
          shake();
        else
          gasPedalValue = eng::Lerp(gasPedalValue, 1.0f, step);
      } else {
        pressRoll = 0;
        shakeProgress = 0;
        gasPedalValue = eng::Lerp(gasPedalValue, 0.0f, step);
      }
      break;
  }
  rpmRatio = r;
}

void Sonavel::LimiterStep() {
  if (!maxRPMClip) {
    useRPMLimit = false;
    return;
  }
  if (!useRPMLimit) {
    RemoveSource(maxRpmSource);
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
  if (destroyAudioSources) RemoveSource(maxRpmSource);
}

void Sonavel::ReversingStep() {
  if (!enableReverseGear) {
    isReversing = false;
    RemoveSource(reversingSource);
    return;
  }
  if (!reversingClip) {
    isReversing = false;
    enableReverseGear = false;
    return;
  }
  if (!isReversing) {
    RemoveSource(reversingSource);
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
  if (destroyAudioSources) RemoveSource(reversingSource);
}

void Sonavel::Update() {
  // 1. Far listener: release everything once, then rest.
  if (!isCameraNear) {
    if (!sourcesReleased) {
      if (destroyAudioSources) DestroyAllSources();
      sourcesReleased = true;
    }
    return;
  }
  // 2. Throttle and ratio.
  ThrottleStep();
  // 3. Idle and throttle layers. A layer is created only when its volume, throttle
  //    weight included, is above the threshold, so a layer weighted to 0 gets no
  //    silent source.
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
    if (src && destroyAudioSources && src->volume() < optimisationLevel) RemoveSource(src);
  }
  // 4. Limiter, 5. reversing.
  LimiterStep();
  ReversingStep();
}

// --- The physics step -------------------------------------------------------------------------

void Sonavel::FixedUpdate() {
  // 1. Listener distance.
  if (!objAudioListner) {
    isCameraNear = false;
    return;
  }
  isCameraNear = ListenerWithin();
  if (isCameraNear) {
    // Back from far away after a release: the reverb zone that the release removed
    // comes back with the sources.
    if (sourcesReleased) ApplyReverbZone();
    sourcesReleased = false;
  }
  // 2. Reversing layer switched off.
  if (!enableReverseGear && reversingSource && destroyAudioSources) RemoveSource(reversingSource);
  // 3. Limiter switched off.
  if (!useRPMLimit && maxRpmSource) RemoveSource(maxRpmSource);
  // 4. Reverb preset changed.
  if (reverbZoneSetting != appliedReverbSetting) ApplyReverbZone();
}
