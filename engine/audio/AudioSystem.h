#pragma once
// The world's audio facility on OpenAL Soft. Every frame, in the audio phase (after
// late update), it places the listener and every playing source at their objects'
// poses, works out each sound's gain, filters and sends from its source settings, its
// mixer groups and the reverb zone around the listener, lends device voices to the
// most important sounds and advances the rest silently.
//
// Output is one of: a sound device (the game), a loopback device that renders into
// memory (tests and benchmarks; nothing reaches a sound card), or none. With none, or
// when a device cannot be opened (one log line), the layer runs silently: sources
// still play, report isPlaying and time, and give their spectrum.
//
// Get it with world.Ext<AudioSystem>(). A new system opens the process-wide default
// output (SetDefaultOutput), which is Silent unless the app chooses Device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Spectrum.h"
#include "engine/core/World.h"

namespace eng {

class AudioListener;
class AudioReverbZone;
class AudioSource;

enum class AudioOutput { Silent, Device, Loopback };

class AudioSystem : public Extension {
 public:
  // Sample rate reported while silent, in Hz.
  static constexpr int kSilentSampleRate = 48000;
  // Device voices asked for by default (OpenAL sources); fewer when the device has fewer.
  static constexpr int kDefaultMaxVoices = 48;
  // Gain below which a sound is not worth a device voice: it is not heard.
  static constexpr float kInaudibleGain = 1e-6f;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // What a newly created system opens (Silent or Device; Loopback is opened by tests).
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  // Opens a sound device (empty name: the default one). False with one log line when it
  // cannot be opened; the layer then stays silent. Closes any output open before.
  bool OpenDevice(const std::string& deviceName = "");
  // Opens a loopback device rendering 32-bit float at `sampleRate` Hz with 1 or 2
  // channels. False with one log line when loopback is unavailable (silent).
  bool OpenLoopback(int sampleRate = 48000, int channels = 2);
  // Back to silent; sounds in progress carry on virtually.
  void Close();

  AudioOutput output() const;
  // Output sample rate in Hz (kSilentSampleRate while silent).
  int outputSampleRate() const;
  int outputChannels() const;

  // --- Loopback rendering -----------------------------------------------------------
  // Renders `frames` frames of the current mix, interleaved; zeros while not on a
  // loopback device (silence).
  std::vector<float> Render(int frames);
  // On a loopback device each frame renders the frame's own span of time (its
  // unscaled delta), so sounds advance as on a real device. With capture on, that audio
  // is kept until TakeCaptured; off (the default) it is dropped.
  void SetCapture(bool on);
  std::vector<float> TakeCaptured();
  // Frame-driven rendering on the loopback device (default on).
  void SetAutoRender(bool on) { autoRender_ = on; }

  // --- Voices -------------------------------------------------------------------------
  // Upper bound of device voices in use at once; sounds beyond it play virtually.
  void SetMaxVoices(int n);
  int maxVoices() const { return maxVoices_; }
  // Device voices playing a sound now (0 while silent).
  int activeVoices() const;
  // Sounds in progress, on a voice or virtual.
  int playingSounds() const { return playingSounds_; }

  // The listener in use (the enabled one registered last), or nullptr.
  AudioListener* listener() const;
  // How much reverb the listener hears now (0..1), from the strongest zone.
  float reverbWeight() const { return reverbWeight_; }

  SpectrumAnalyzer& spectrum() { return spectrum_; }
  World& world() const { return world_; }

  // Registration, done by the components themselves.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void Register(AudioListener* l);
  void Unregister(AudioListener* l);
  void Register(AudioReverbZone* z);
  void Unregister(AudioReverbZone* z);
  // Stops the device voice with this index and makes it free (-1: nothing).
  void ReleaseVoice(int voice);

 private:
  friend class AudioSource;
  struct Backend;
  struct SoundShape;
  struct Want;
  // A move longer than this in one frame (m) is a teleport, not motion: no doppler spike.
  static constexpr float kTeleportDistance = 50.0f;

  void Update();
  void UpdateListener(float dt);
  void UpdateReverb();
  // The sources' part of the frame, in its steps (AudioSourceUpdate.cpp).
  void UpdateSources(float dt);
  void AdvancePlaybacks(float dt);
  std::vector<Want> ShapeSources(float dt, std::vector<SoundShape>& shapes);
  void ShapeSound(AudioSource& s, float dt, SoundShape& sh);
  static void ApplyMixerGroups(const AudioSource& s, SoundShape& sh);
  size_t AssignVoices(std::vector<Want>& wants);
  void PlayOnVoice(Want& w);
  void RenderFrame(float dt);
  // The play position of the sound on `voice` now, in clip frames; `fallback` when the
  // sound has no voice.
  double LiveFrame(int voice, double fallback) const;

  World& world_;
  World::HookId hook_ = 0;
  std::unique_ptr<Backend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioReverbZone*> zones_;
  SpectrumAnalyzer spectrum_;
  int maxVoices_ = kDefaultMaxVoices;
  int playingSounds_ = 0;
  float reverbWeight_ = 0;
  bool autoRender_ = true;
  bool capture_ = false;
  std::vector<float> captured_;
  double renderCarry_ = 0;  // fraction of a sample frame not yet rendered
  uint64_t startCounter_ = 0;
  // The listener this frame, world space; velocity from the last move, for doppler.
  Vec3 listenerPosition_{0}, listenerVelocity_{0}, listenerLast_{0};
  bool listenerPresent_ = false, listenerHasLast_ = false;
};

}  // namespace eng
