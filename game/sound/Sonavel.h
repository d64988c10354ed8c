#pragma once
// The engine-sound synthesiser: blends up to nine looping engine recordings (layers)
// by revolutions and throttle. Idle; low, medium and high revolutions, each on and off
// throttle; the rev limiter; reversing. A layer's audio source exists on this object
// only while the layer is audible.
//
// Every frame the revolutions become a ratio r = engineCurrentRPM / maxRPMLimit (not
// clamped; 0 when the limit is not above 0), each layer's volume and pitch curves are
// evaluated at r, the on-throttle layers are weighted by the throttle g and the
// off-throttle ones by 1 - g, and the results are written into the layer sources.
// A feeder on the same object (the motorbike bridge, or the workshop test) writes the
// engine state into the public fields each frame.
//
// The listener object gates everything: farther than maxDistance, every source is
// released once and the per-frame work stops until it comes near again.
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/sound/SynthPass.h"

class Sonavel : public eng::Component {
 public:
  enum class GasPedalSetting : int { Simulated = 0, NotSimulated = 1 };
  enum class EngineShakeSetting : int { Off = 0, Random = 1, AllwaysOn = 2 };
  enum class ShakeLengthSetting : int { Fix = 0, Random = 1 };

  // Seconds DelayedStart waits once the start-up has made its wait.
  static constexpr float kStartDelaySeconds = enginesound::kStartDelaySeconds;
  // Road speed that maps to 1 on the reversing curves.
  static constexpr float kReversingSpeedScale = enginesound::kReversingSpeedScale;
  // While the limiter sounds at this volume or more, the high on-throttle layer is
  // divided by kLimiterHighDivisor.
  static constexpr float kLimiterLoud = enginesound::kLimiterLoud;
  static constexpr float kLimiterHighDivisor = enginesound::kLimiterHighDivisor;

  // --- Fields (declaration order) --------------------------------------------------------
  float masterVolume = 1;
  eng::AudioMixerGroupPtr audioMixer;  // output of every created source; none: default output
  bool destroyAudioSources = true;
  float engineCurrentRPM = 0;   // feeder
  bool gasPedalPressing = false;  // feeder: throttle held
  float gasPedalValue = 1;      // throttle 0..1
  GasPedalSetting gasPedalValueSetting = GasPedalSetting::Simulated;
  float gasPedalSimSpeed = 5.5f;  // per second
  float maxRPMLimit = 7000;     // revolutions at ratio 1 (the bridges set 5400)
  float dopplerLevel = 1;
  float spatialBlend = 1;       // forced to 1 at start-up
  float pitchMultiplier = 1;
  eng::AudioReverbPreset reverbZoneSetting = eng::AudioReverbPreset::Off;
  eng::AudioReverbPreset appliedReverbSetting = eng::AudioReverbPreset::Off;
  float optimisationLevel = 0.01f;  // volume threshold for creating and removing sources
  eng::AudioRolloffMode audioRolloffMode = eng::AudioRolloffMode::Custom;
  float minDistance = 1;   // metres
  float maxDistance = 50;  // metres; also the listener range
  bool isReversing = false;  // feeder
  bool useRPMLimit = true;
  bool enableReverseGear = true;
  // Inspector switches of the editor; nothing at run time reads them.
  bool editClips = false, editCurves = false, editSettings = false, showLimiter = false, showReverse = false,
       showCurvesGrid = true, showPitchCurves = false, showPitchOnCurves = false, hideVolumeCurves = false,
       debugInfo = false, showCurrentRpm = true, showIdleRpm = true, showLowRpm = true, showMediumRpm = true,
       showHighRpm = true;
  float carCurrentSpeed = 1;  // feeder: road speed, drives the reversing layer
  float carMaxSpeed = 250;    // feeder; not read here
  bool isShifting = false;    // feeder; not read here

  eng::AudioClipPtr idleClip;
  eng::AnimationCurve idleVolCurve, idlePitchCurve;
  eng::AudioClipPtr lowOffClip, lowOnClip;
  eng::AnimationCurve lowVolCurve, lowPitchCurve;
  eng::AudioClipPtr medOffClip, medOnClip;
  eng::AnimationCurve medVolCurve, medPitchCurve;
  eng::AudioClipPtr highOffClip, highOnClip;
  eng::AnimationCurve highVolCurve, highPitchCurve;  // highPitchCurve also pitches the limiter
  eng::AudioClipPtr maxRPMClip;
  eng::AnimationCurve maxRPMVolCurve;
  eng::AudioClipPtr reversingClip;
  eng::AnimationCurve reversingVolCurve, reversingPitchCurve;

  eng::Ref<eng::AudioSource> idleSource, lowOffSource, lowOnSource, medOffSource, medOnSource, highOffSource,
      highOnSource, maxRpmSource, reversingSource;

  float rpmRatio = 0;
  float shakenRpmRatio = 0;
  eng::Ref<eng::GameObject> objAudioListner;
  bool isCameraNear = false;
  EngineShakeSetting engineShakeSetting = EngineShakeSetting::Off;
  ShakeLengthSetting shakeLenghtSetting = ShakeLengthSetting::Fix;
  float shakeLength = 50;
  float shakeVolumeChange = 0.35f;
  float randomChance = 0.5f;
  float shakeMax = 1;
  float lastShakeVolumeChange = 0;
  float shakeAmplitude = 0;  // (shakeMax - (1 - shakeVolumeChange)) * 0.5
  float shakeCentre = 0;     // (1 - shakeVolumeChange) + shakeAmplitude
  float shakeProgress = 0;   // ends at 1
  float pressRoll = 0;       // draw of the current press in Random mode; 0 = not drawn
  std::optional<eng::WaitSeconds> startDelay;
  bool sourcesReleased = false;

  // The draws of the shake (seedable, so that tests can repeat a run).
  eng::Random random{0x5eed};

  // --- Operations ----------------------------------------------------------------------------
  void CreateIdleSource();
  void CreateLowOnSource();
  void CreateLowOffSource();
  void CreateMedOnSource();
  void CreateMedOffSource();
  void CreateHighOnSource();
  void CreateHighOffSource();
  void CreateMaxRpmSource();
  void CreateReversingSource();
  void DestroyAllSources();
  void ApplyReverbZone();
  eng::Routine DelayedStart();

  static void RegisterOps(eng::OpTable<Sonavel>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  using Layer = enginesound::LayerSpec<Sonavel>;
  static const Layer kLayers[7];

  void CreateLayer(int i);  // the layer at kLayers[i]
  void StartUp();
  float Ratio() const;
  void ThrottleStep();
  void ShakeMove(float r0, float base);
  void UpdateDerivedShake();
};
