#pragma once
// Private to the audio layer: the OpenAL side of the audio system. The device and its
// context, the voices lent to sounds, the device copies of clips, and the reverb and
// distortion effect slots (AudioBackend.cpp).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"

namespace eng {

namespace audio_detail {

// Auxiliary sends per voice: 0 reverb, 1 distortion.
inline constexpr int kReverbSend = 0;
inline constexpr int kDistortionSend = 1;
inline constexpr int kWantedSends = 2;
// Distortion parameters that may be heard at once (one effect slot each).
inline constexpr size_t kMaxDistortionSlots = 4;

// Our axes are left-handed (+z forward), OpenAL's right-handed (-z forward by default):
// mirroring z keeps right on the right.
inline void ToAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// EFX entry points, looked up from the library at run time.
struct Efx {
  LPALGENEFFECTS GenEffects = nullptr;
  LPALDELETEEFFECTS DeleteEffects = nullptr;
  LPALEFFECTI Effecti = nullptr;
  LPALEFFECTF Effectf = nullptr;
  LPALEFFECTFV Effectfv = nullptr;
  LPALGENFILTERS GenFilters = nullptr;
  LPALDELETEFILTERS DeleteFilters = nullptr;
  LPALFILTERI Filteri = nullptr;
  LPALFILTERF Filterf = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS GenSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS DeleteSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI Sloti = nullptr;
  LPALAUXILIARYEFFECTSLOTF Slotf = nullptr;

  // False when any entry point is missing.
  bool Load();
};

}  // namespace audio_detail

// The device an audio system plays on, and what it holds there.
struct AudioSystem::Backend {
  AudioOutput kind = AudioOutput::Silent;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int rate = kSilentSampleRate;
  int channels = 2;
  int sends = 0;
  bool efx = false;
  bool eaxReverb = false;
  bool radius = false;
  audio_detail::Efx fx;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  LPALDEFERUPDATESSOFT deferUpdates = nullptr;
  LPALPROCESSUPDATESSOFT processUpdates = nullptr;

  struct Voice {
    ALuint source = 0;
    ALuint filter = 0;
    bool inUse = false;
    bool loopSet = false;
    // Let go while it sounded: silenced, and stopped once the device has mixed the
    // silence (EndFrameFades). Not free until then, unless a sound needs its voice.
    bool fading = false;
    int fadeFrames = 0;
    std::chrono::steady_clock::time_point fadeUntil{};
  };
  std::vector<Voice> voices;
  bool voiceLimitHit = false;

  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  std::unordered_map<uint64_t, Buffer> buffers;

  ALuint reverbSlot = 0, reverbEffect = 0;
  int reverbPreset = 0;

  struct DistortionSlot {
    ALuint slot = 0, effect = 0;
    uint64_t paramId = 0;
    float amount = -1;
    bool used = false;
  };
  std::vector<DistortionSlot> distortion;

  ~Backend() { Shutdown(); }

  void MakeCurrent() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // Makes the context on an open device and reads what it can do. `attrs` are the
  // context attributes (the loopback device's carry its render format).
  bool Start(ALCdevice* dev, AudioOutput k, std::vector<ALCint> attrs);
  void Shutdown();

  // A free voice, made on demand up to `limit` (at the limit, a fading voice is cut and
  // taken); -1 when none can be had.
  int AcquireVoice(int limit);
  // Lets a voice go. One that is sounding is faded out first: stopped at once, its
  // wave would be cut wherever it stood, which is heard as a click.
  void ReleaseVoice(int i);
  // Stops the fading voices whose silence the device has played; run once a frame.
  void EndFrameFades();

  // The device copy of a clip's samples (made on first use); 0 when the device refused it.
  ALuint BufferFor(const AudioClipPtr& clip);
  // Frees the device copies of clips nobody holds any more. A clip that is gone has no
  // playback left, so no voice still holds its buffer.
  void CollectBuffers();

  // The reverb slot plays `preset` at `weight` (0..1).
  void SetReverb(int preset, float weight);
  // The slot distorting sounds routed through `p` at `amount`, or 0.
  ALuint DistortionSlotFor(const AudioMixer::Parameter& p, float amount);
  // Distortion slots no sound used this frame are let go.
  void EndFrameSlots();
};

}  // namespace eng
