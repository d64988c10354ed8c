#pragma once
// A sound emitter on a scene object. It plays one clip (Play/Stop/Pause) plus any
// number of overlapping one-shots, follows its object's world position, and is heard
// through its output mixer group.
//
// Playback is kept by the source itself, so isPlaying() and time() stay meaningful
// when there is no sound device or when the device ran out of voices: the audio layer
// lends each playing sound a device voice while there are enough, and when there are
// not, the least important sounds (highest priority number) play on silently until a
// voice frees up.
//
// Loudness heard = volume × one-shot scale × mixer group gains × distance gain, where
// the distance gain, faded in by spatialBlend, follows the roll-off mode:
//   Logarithmic: minDistance / d, with d clamped to minDistance..maxDistance
//   Linear:      1 at minDistance falling to 0 at maxDistance and beyond
//   Custom:      customRolloffCurve at d / maxDistance (an empty curve falls back to
//                the logarithmic law)
// Stereo clips are not panned by position (music); they still fade by distance.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.0f;
  // One-shots overlapping on one source; a further one replaces the oldest.
  static constexpr int kMaxOneShots = 8;

  AudioSource();
  ~AudioSource() override;

  // --- What plays -------------------------------------------------------------------
  const AudioClipPtr& clip() const { return clip_; }
  // Setting the clip that is already set changes nothing; another clip (or none)
  // stops the main playback first.
  void SetClip(AudioClipPtr clip);
  // Starts the clip from the beginning (or from the offset set with SetTime while
  // stopped); restarts it when it is already playing. Nothing without a clip.
  void Play();
  // Stops the main playback and every one-shot; time returns to 0.
  void Stop();
  // Holds the main playback and the one-shots where they are; UnPause goes on from
  // there (Play restarts the main clip).
  void Pause();
  void UnPause();
  // Plays `clip` once on top of whatever plays, with this source's settings and the
  // volume scaled by `volumeScale` (0..1). Several overlap.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // True while the main clip or any one-shot sounds (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Play offset of the main clip in seconds, and in sample frames.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int frames);

  // Starts the clip when the component is enabled (default true).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }

  // --- How it sounds ----------------------------------------------------------------
  // Clamped to 0..1 and read back as stored.
  float volume() const { return volume_; }
  void SetVolume(float v);
  // Playback rate factor (2 = an octave up, twice as fast), kept in kMinPitch..kMaxPitch.
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  // 0 = 2D (no panning or distance fading), 1 = fully 3D; clamped to 0..1.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b);
  AudioRolloffMode rolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode m) { rolloffMode_ = m; }
  // Gain by distance / maxDistance, used in Custom mode.
  const AnimationCurve& customRolloffCurve() const { return customCurve_; }
  void SetCustomRolloffCurve(AnimationCurve c) { customCurve_ = std::move(c); }
  // Metres. minDistance is kept at 0.01 or more, maxDistance above minDistance.
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float d);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float d);
  // Strength of the pitch shift by relative motion: 0 none, 1 natural, up to 5.
  float dopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float d);
  // nullptr: straight to the output.
  const AudioMixerGroupPtr& outputMixerGroup() const { return group_; }
  void SetOutputMixerGroup(AudioMixerGroupPtr g) { group_ = std::move(g); }
  // 0 most important .. 256 least (default 128); decides who keeps a device voice.
  int priority() const { return priority_; }
  void SetPriority(int p);

  // Distance gain at `distance` metres by the current roll-off settings, before the
  // spatial blend.
  float RolloffGain(float distance) const;
  // True while the listener in use stands where this source can be heard: its volume,
  // faded by distance through the spatial blend, is above the level the audio layer
  // gives no voice to. Mixer groups are not counted. False without a listener.
  bool IsWithinHearing() const;

  // --- Analysis -----------------------------------------------------------------------
  // Fills `samples` (a power-of-two size, 64..8192) with the magnitude spectrum of
  // what this source plays at its current offset, on `channel` of its clips, at the
  // output sample rate: bin i is i × (rate / 2) / size Hz (see SpectrumAnalyzer).
  // Zeros when nothing plays, and zeros with one log line for a bad size or channel.
  // The result is cached for the rest of the frame.
  void GetSpectrumData(std::span<float> samples, int channel, FFTWindow window);

  // --- Lifecycle -----------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;

  // One sound in progress: the main clip or a one-shot.
  struct Playback {
    AudioClipPtr clip;
    double frame = 0;        // play position in clip frames
    float volumeScale = 1;   // one-shot scale
    bool oneShot = false;
    bool active = false;     // playing (the main one may be paused instead)
    bool seek = false;       // position changed by code: the voice must follow
    int voice = -1;          // device voice index, -1 when virtual
    uint64_t order = 0;      // start order, for replacing the oldest one-shot
  };

  void StartMain(double fromFrame);
  double timeFrames() const;
  void StopAll();
  AudioSystem* system() const;
  void SumPlayback(const Playback& p, int channel, double step, std::span<float> out) const;

  AudioClipPtr clip_;
  Playback main_;
  std::vector<Playback> oneShots_;
  bool paused_ = false;
  double pendingStart_ = 0;  // SetTime while stopped: where the next Play starts
  bool playOnAwake_ = true;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  AnimationCurve customCurve_;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  float dopplerLevel_ = 1;
  AudioMixerGroupPtr group_;
  int priority_ = 128;

  // Motion, kept by the audio layer for the doppler shift.
  Vec3 lastPosition_{0};
  bool hasLastPosition_ = false;
  float dopplerPitch_ = 1;

  struct SpectrumCache {
    int64_t frame = -1;
    int bins = 0, channel = 0;
    FFTWindow window = FFTWindow::Rectangular;
    std::vector<float> values;
  };
  std::array<SpectrumCache, 2> spectrumCache_;
  std::vector<float> spectrumScratch_;  // the summed playback under analysis
  int spectrumCacheNext_ = 0;
  AudioSystem* system_ = nullptr;
};

}  // namespace eng
