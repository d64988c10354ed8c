/*
 * Turns the engine state in the public fields into a revolutions ratio and a throttle value, then
 * lets the shared templates create, adjust and remove the layer sources from them. FixedUpdate
 * measures the listener distance into isCameraNear, which Update reads before doing any sound
 * work. The far branch of Update sets sourcesReleased and FixedUpdate clears it, so one departure
 * causes one release. StartUp primes this state and can run again through DelayedStart.
 */
#include "game/sound/Sonavel.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/character/PersonagemController.h"
#include "game/sound/SynthPass.h"

using enginesound::Weight;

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

// Values above the limit pass through: 3500 of 7000 gives 0.5, and 7700 gives 1.1, so the curves
// can be evaluated past 1.
float Sonavel::Ratio() const { return enginesound::RpmRatio(engineCurrentRPM, maxRPMLimit); }

// --- Sources ----------------------------------------------------------------------------------

void Sonavel::CreateLayer(int i) { enginesound::CreateLayer(*this, kLayers, kLayers[i], gasPedalValue); }

// The indices follow the row order of kLayers, so moving a row there means changing the numbers
// here.
void Sonavel::CreateIdleSource() { CreateLayer(0); }
void Sonavel::CreateLowOnSource() { CreateLayer(1); }
void Sonavel::CreateLowOffSource() { CreateLayer(2); }
void Sonavel::CreateMedOnSource() { CreateLayer(3); }
void Sonavel::CreateMedOffSource() { CreateLayer(4); }
void Sonavel::CreateHighOnSource() { CreateLayer(5); }
void Sonavel::CreateHighOffSource() { CreateLayer(6); }
void Sonavel::CreateMaxRpmSource() { enginesound::CreateLimiterSource(*this, kLayers); }
void Sonavel::CreateReversingSource() { enginesound::CreateReversingLayerSource(*this); }

void Sonavel::DestroyAllSources() {
  enginesound::RemoveAllSources(*this, kLayers);
  // appliedReverbSetting keeps its value, so the preset comparison in FixedUpdate does not bring
  // the zone back; its near branch and OnEnable do that.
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
  // Recorded for Off as well, so FixedUpdate acts once per change of preset.
  appliedReverbSetting = reverbZoneSetting;
}

// --- Lifecycle ----------------------------------------------------------------------------------

void Sonavel::UpdateDerivedShake() {
  // With shakeMax 1 and shakeVolumeChange 0.35, the amplitude is (1 - 0.65) * 0.5 = 0.175 and the
  // centre 0.825, so the shaken throttle swings between 0.65 and 1.
  shakeAmplitude = (shakeMax - (1 - shakeVolumeChange)) * 0.5f;
  shakeCentre = (1 - shakeVolumeChange) + shakeAmplitude;
  lastShakeVolumeChange = shakeVolumeChange;
}

// Must stay repeatable: Start calls it, and DelayedStart calls it again if the idle layer still
// has no source.
void Sonavel::StartUp() {
  spatialBlend = 1;
  startDelay = eng::WaitSeconds{kStartDelaySeconds};
  // A listener that a feeder or the editor set is kept; otherwise the rider's body.
  if (!objAudioListner)
    if (PersonagemController* holder = PersonagemController::Instance())
      objAudioListner = holder->personagem.player;
  rpmRatio = Ratio();
  if (objAudioListner) {
    // Set here too, so that Update need not wait for a physics step before it sounds.
    isCameraNear = enginesound::ListenerWithin(*this);
    if (isCameraNear) ApplyReverbZone();
  }
  UpdateDerivedShake();
}

void Sonavel::Start() { StartUp(); }

void Sonavel::OnEnable() {
  // If the routine runs before StartUp has filled startDelay, it waits one frame; on later enables
  // it waits kStartDelaySeconds.
  StartRoutine("DelayedStart", DelayedStart());
  // OnDisable removed the zone along with the sources.
  ApplyReverbZone();
}

void Sonavel::OnDisable() { DestroyAllSources(); }

eng::Routine Sonavel::DelayedStart() { return enginesound::DelayedRestart(*this, &Sonavel::StartUp); }

// --- The per-frame pass --------------------------------------------------------------------------

void Sonavel::ShakeMove(float r0, float base) {
  // Kept in double, since the sine arguments multiply the growing clock by large factors.
  const double t = world().time.time();
  if (shakeLenghtSetting == ShakeLengthSetting::Fix) {
    // The throttle shakes faster at higher revolutions: shakeLength 50 at ratio 0.5 gives 25
    // radians per second. The ratio itself moves by only a tenth of the amplitude around base.
    gasPedalValue = shakeCentre + static_cast<float>(std::sin(t * shakeLength * r0)) * shakeAmplitude;
    shakenRpmRatio = base + static_cast<float>(std::sin(t * shakeLength)) * shakeAmplitude / 10;
  } else {
    // A new factor each frame makes the phase jump, giving jitter instead of a smooth wave, still
    // within the amplitude. The order of the draws matters for repeating a seeded run.
    const int k = random.Range(10, 100);  // 10..99
    gasPedalValue = shakeCentre + static_cast<float>(std::sin(t * r0 * k)) * shakeAmplitude;
    const int j = random.Range(10, 100);
    shakenRpmRatio = base + static_cast<float>(std::sin(t * j)) * shakeAmplitude / 10;
  }
}

void Sonavel::ThrottleStep() {
  const float base = Ratio();
  // The throttle stays as set from outside; only the ratio is refreshed.
  if (gasPedalValueSetting == GasPedalSetting::NotSimulated) {
    rpmRatio = base;
    return;
  }
  if (shakeVolumeChange != lastShakeVolumeChange) UpdateDerivedShake();
  // Share of the remaining gap closed this frame: 5.5 per second at 60 frames per second is about
  // 0.09, so the pedal eases in and out.
  const float step = world().time.deltaTime() * gasPedalSimSpeed;
  // Last frame's ratio, including any shake, sets the speed of the throttle shake.
  const float r0 = rpmRatio;
  float r = base;
  auto shake = [&] {
    ShakeMove(r0, base);
    // Advances per frame, not per second, so a shake lasts roughly 9 to 100 frames.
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
        // Letting go rearms the shake for the next press.
        shakeProgress = 0;
      } else if (shakeProgress < 1) {
        shake();
      } else {
        gasPedalValue = eng::Lerp(gasPedalValue, 1.0f, step);
      }
      break;
    case EngineShakeSetting::Random:
      if (gasPedalPressing) {
        // One draw decides the whole press. It starts at 0.1, so it cannot be mistaken for the 0
        // that means not drawn, and a randomChance of 0.1 or less gives no shake.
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

// The throttle step must precede the sound step, which reads rpmRatio and gasPedalValue for
// volumes and pitches. With destroyAudioSources off, far sources stay and hold their last
// settings.
void Sonavel::Update() {
  // 1. Far listener: release everything once, then rest.
  if (enginesound::FarFromListener(*this, destroyAudioSources)) return;
  // 2. Throttle and ratio.
  ThrottleStep();
  // 3. Idle and throttle layers, 4. limiter, 5. reversing.
  enginesound::SoundStep(*this, kLayers, gasPedalValue);
}

// --- The physics step -------------------------------------------------------------------------

void Sonavel::FixedUpdate() {
  // 1. Listener distance.
  if (!objAudioListner) {
    // A missing listener counts as far, so the next Update releases the sources.
    isCameraNear = false;
    return;
  }
  isCameraNear = enginesound::ListenerWithin(*this);
  if (isCameraNear) {
    // Back from far away after a release: the reverb zone that the release removed
    // comes back with the sources.
    if (sourcesReleased) ApplyReverbZone();
    // Cleared only after the test above has used it; this also rearms the release for the next
    // time the listener leaves.
    sourcesReleased = false;
  }
  // 2. Reversing layer switched off.
  if (!enableReverseGear && reversingSource && destroyAudioSources) enginesound::RemoveLayerSource(reversingSource);
  // 3. Limiter switched off.
  if (!useRPMLimit && maxRpmSource) enginesound::RemoveLayerSource(maxRpmSource);
  // 4. Reverb preset changed.
  if (reverbZoneSetting != appliedReverbSetting) ApplyReverbZone();
}
