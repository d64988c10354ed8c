#include "game/sound/Sonavel_mobile.h"

#include "engine/core/World.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/sound/SynthPass.h"

using enginesound::Weight;

// The idle and on-throttle layers, in the order of the per-frame pass; none is weighted
// by the throttle.
const Sonavel_mobile::Layer Sonavel_mobile::kLayers[4] = {
    {&Sonavel_mobile::idleClip, &Sonavel_mobile::idleSource, &Sonavel_mobile::idleVolCurve,
     &Sonavel_mobile::idlePitchCurve, Weight::None, false},
    {&Sonavel_mobile::lowOnClip, &Sonavel_mobile::lowOnSource, &Sonavel_mobile::lowVolCurve,
     &Sonavel_mobile::lowPitchCurve, Weight::None, false},
    {&Sonavel_mobile::medOnClip, &Sonavel_mobile::medOnSource, &Sonavel_mobile::medVolCurve,
     &Sonavel_mobile::medPitchCurve, Weight::None, false},
    {&Sonavel_mobile::highOnClip, &Sonavel_mobile::highOnSource, &Sonavel_mobile::highVolCurve,
     &Sonavel_mobile::highPitchCurve, Weight::None, true},
};

// With no throttle weighting, the throttle value handed to the shared layer rules is
// never read.
constexpr float kNoThrottle = 1;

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

void Sonavel_mobile::CreateLayer(int i) { enginesound::CreateLayer(*this, kLayers, kLayers[i], kNoThrottle); }

void Sonavel_mobile::CreateIdleSource() { CreateLayer(0); }
void Sonavel_mobile::CreateLowOnSource() { CreateLayer(1); }
void Sonavel_mobile::CreateMedOnSource() { CreateLayer(2); }
void Sonavel_mobile::CreateHighOnSource() { CreateLayer(3); }
void Sonavel_mobile::CreateMaxRpmSource() { enginesound::CreateLimiterSource(*this, kLayers); }
void Sonavel_mobile::CreateReversingSource() { enginesound::CreateReversingLayerSource(*this); }

void Sonavel_mobile::DestroyAllSources() { enginesound::RemoveAllSources(*this, kLayers); }

void Sonavel_mobile::StartUp() {
  spatialBlend = 1;
  startDelay = eng::WaitSeconds{kStartDelaySeconds};
  // The game controller's listener (on the rider) unless the editor or a feeder set one.
  if (!objAudioListner)
    if (GameController_Tarvesk* gc = GameController_Tarvesk::Instance())
      objAudioListner = gc->playerComponentes.audioListner;
  rpmRatio = enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit);
  if (enginesound::ListenerWithin(*this)) isCameraNear = true;
}

void Sonavel_mobile::Start() { StartUp(); }

void Sonavel_mobile::OnEnable() { StartRoutine("DelayedStart", DelayedStart()); }

void Sonavel_mobile::OnDisable() { DestroyAllSources(); }

eng::Routine Sonavel_mobile::DelayedStart() {
  return enginesound::DelayedRestart(*this, &Sonavel_mobile::StartUp);
}

void Sonavel_mobile::Update() {
  // Far listener: every source goes once, whatever destroyAudioSources says.
  if (enginesound::FarFromListener(*this, true)) return;
  rpmRatio = enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit);
  enginesound::SoundStep(*this, kLayers, kNoThrottle);
}

void Sonavel_mobile::FixedUpdate() {
  // No listener: the synthesiser stays as near or far as it was.
  if (!objAudioListner) return;
  isCameraNear = enginesound::ListenerWithin(*this);
  if (isCameraNear) sourcesReleased = false;
  if (!enableReverseGear && reversingSource) enginesound::RemoveLayerSource(reversingSource);
  if (!useRPMLimit && maxRpmSource) enginesound::RemoveLayerSource(maxRpmSource);
}
