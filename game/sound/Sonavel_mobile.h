#pragma once
// The reduced engine-sound synthesiser that the motorbikes carry: the layered design of
// Sonavel with six layers (idle; low, medium and high on throttle; limiter; reversing),
// no throttle weighting, no simulated gas pedal, no engine shake and no reverb zone.
//
// r = engineCurrentRPM / maxRPMLimit every frame (0 when the limit is not above 0).
// A layer's source exists only while its volume is above optimisationLevel. A listener
// farther than maxDistance releases every source once, whatever destroyAudioSources
// says, and stops the per-frame work until it comes near again.
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/sound/SynthPass.h"

class Sonavel_mobile : public eng::Component {
 public:
  static constexpr float kStartDelaySeconds = enginesound::kStartDelaySeconds;
  // Road speed at 1 on the reversing curves.
  static constexpr float kReversingSpeedScale = enginesound::kReversingSpeedScale;
  static constexpr float kLimiterLoud = enginesound::kLimiterLoud;
  static constexpr float kLimiterHighDivisor = enginesound::kLimiterHighDivisor;

  // --- Fields (declaration order) --------------------------------------------------------
  float masterVolume = 1;
  eng::AudioMixerGroupPtr audioMixer;
  bool destroyAudioSources = true;
  float engineCurrentRPM = 0;  // feeder
  float maxRPMLimit = 7000;    // the bridges set 5400
  float dopplerLevel = 1;
  float spatialBlend = 1;  // forced to 1 at start-up
  float pitchMultiplier = 1;
  float optimisationLevel = 0.01f;
  eng::AudioRolloffMode audioRolloffMode = eng::AudioRolloffMode::Custom;
  float minDistance = 1;   // metres
  float maxDistance = 50;  // metres; also the listener range
  bool isReversing = false;
  bool useRPMLimit = true;
  bool enableReverseGear = false;
  float carCurrentSpeed = 0;
  float carMaxSpeed = 0;         // written by the feeders, not read
  bool isShifting = false;       // written by the feeders, not read
  bool gasPedalPressing = false;  // written by the feeders, not read

  eng::AudioClipPtr idleClip;
  eng::AnimationCurve idleVolCurve, idlePitchCurve;
  eng::AudioClipPtr lowOnClip;
  eng::AnimationCurve lowVolCurve, lowPitchCurve;
  eng::AudioClipPtr medOnClip;
  eng::AnimationCurve medVolCurve, medPitchCurve;
  eng::AudioClipPtr highOnClip;
  eng::AnimationCurve highVolCurve, highPitchCurve;  // highPitchCurve also pitches the limiter
  eng::AudioClipPtr maxRPMClip;
  eng::AnimationCurve maxRPMVolCurve;
  eng::AudioClipPtr reversingClip;
  eng::AnimationCurve reversingVolCurve, reversingPitchCurve;

  eng::Ref<eng::AudioSource> idleSource, lowOnSource, medOnSource, highOnSource, maxRpmSource, reversingSource;

  float rpmRatio = 0;
  eng::Ref<eng::GameObject> objAudioListner;  // editor or feeder may set it
  bool isCameraNear = false;
  std::optional<eng::WaitSeconds> startDelay;
  bool sourcesReleased = false;

  // --- Operations ----------------------------------------------------------------------------
  void CreateIdleSource();
  void CreateLowOnSource();
  void CreateMedOnSource();
  void CreateHighOnSource();
  void CreateMaxRpmSource();
  void CreateReversingSource();
  void DestroyAllSources();
  eng::Routine DelayedStart();

  static void RegisterOps(eng::OpTable<Sonavel_mobile>& t);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  using Layer = enginesound::LayerSpec<Sonavel_mobile>;
  static const Layer kLayers[4];

  void CreateLayer(int i);  // the layer at kLayers[i]
  void StartUp();
};
