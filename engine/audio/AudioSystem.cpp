#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

AudioOutput gDefaultOutput = AudioOutput::Silent;

constexpr float kSpeedOfSound = 343.3f;  // m/s, for the doppler shift
// A move longer than this in one frame is a teleport, not motion: no doppler spike.
constexpr float kTeleportDistance = 50.0f;
// Gain below which a sound is not worth a device voice.
constexpr float kInaudible = 1e-6f;
// Auxiliary sends per voice: 0 reverb, 1 distortion.
constexpr int kReverbSend = 0;
constexpr int kDistortionSend = 1;
constexpr int kWantedSends = 2;
// Distortion parameters that may be heard at once (one effect slot each).
constexpr size_t kMaxDistortionSlots = 4;
// Longest span one frame renders on the loopback device, in seconds.
constexpr double kMaxRenderSpan = 1.0;

const EFXEAXREVERBPROPERTIES kPresets[kReverbPresetCount] = {
    EFX_REVERB_PRESET_GENERIC,  // index 0 is never used (Off)
    EFX_REVERB_PRESET_GENERIC,        EFX_REVERB_PRESET_PADDEDCELL,  EFX_REVERB_PRESET_ROOM,
    EFX_REVERB_PRESET_BATHROOM,       EFX_REVERB_PRESET_LIVINGROOM,  EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_AUDITORIUM,     EFX_REVERB_PRESET_CONCERTHALL, EFX_REVERB_PRESET_CAVE,
    EFX_REVERB_PRESET_ARENA,          EFX_REVERB_PRESET_HANGAR,      EFX_REVERB_PRESET_CARPETEDHALLWAY,
    EFX_REVERB_PRESET_HALLWAY,        EFX_REVERB_PRESET_STONECORRIDOR, EFX_REVERB_PRESET_ALLEY,
    EFX_REVERB_PRESET_FOREST,         EFX_REVERB_PRESET_CITY,        EFX_REVERB_PRESET_MOUNTAINS,
    EFX_REVERB_PRESET_QUARRY,         EFX_REVERB_PRESET_PLAIN,       EFX_REVERB_PRESET_PARKINGLOT,
    EFX_REVERB_PRESET_SEWERPIPE,      EFX_REVERB_PRESET_UNDERWATER,  EFX_REVERB_PRESET_DRUGGED,
    EFX_REVERB_PRESET_DIZZY,          EFX_REVERB_PRESET_PSYCHOTIC,
};

// Our axes are left-handed (+z forward), OpenAL's right-handed (-z forward by default):
// mirroring z keeps right on the right.
inline void ToAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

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

  bool Load() {
    auto get = [](const char* n) { return alGetProcAddress(n); };
    GenEffects = reinterpret_cast<LPALGENEFFECTS>(get("alGenEffects"));
    DeleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(get("alDeleteEffects"));
    Effecti = reinterpret_cast<LPALEFFECTI>(get("alEffecti"));
    Effectf = reinterpret_cast<LPALEFFECTF>(get("alEffectf"));
    Effectfv = reinterpret_cast<LPALEFFECTFV>(get("alEffectfv"));
    GenFilters = reinterpret_cast<LPALGENFILTERS>(get("alGenFilters"));
    DeleteFilters = reinterpret_cast<LPALDELETEFILTERS>(get("alDeleteFilters"));
    Filteri = reinterpret_cast<LPALFILTERI>(get("alFilteri"));
    Filterf = reinterpret_cast<LPALFILTERF>(get("alFilterf"));
    GenSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(get("alGenAuxiliaryEffectSlots"));
    DeleteSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(get("alDeleteAuxiliaryEffectSlots"));
    Sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(get("alAuxiliaryEffectSloti"));
    Slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(get("alAuxiliaryEffectSlotf"));
    return GenEffects && DeleteEffects && Effecti && Effectf && Effectfv && GenFilters && DeleteFilters &&
           Filteri && Filterf && GenSlots && DeleteSlots && Sloti && Slotf;
  }
};

// What one source's settings and mixer groups make of its sounds this frame.
struct SoundShape {
  float gain = 1;             // everything but the one-shot scale
  float gainLF = 1, gainHF = 1;
  const AudioMixer::Parameter* distortion = nullptr;
  float distortionAmount = 0;
  bool spatial = false;       // panned by position
  float radius = 0;           // widens the image for a partial spatial blend
  Vec3 position{0};
  float pitch = 1;
};

}  // namespace

// --- The device side ---------------------------------------------------------------------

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
  Efx fx;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  LPALDEFERUPDATESSOFT deferUpdates = nullptr;
  LPALPROCESSUPDATESSOFT processUpdates = nullptr;

  struct Voice {
    ALuint source = 0;
    ALuint filter = 0;
    bool inUse = false;
    bool loopSet = false;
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
  bool Start(ALCdevice* dev, AudioOutput k, std::vector<ALCint> attrs) {
    device = dev;
    kind = k;
    const bool hasEfx = alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE;
    if (hasEfx) {
      // Auxiliary sends carry the reverb and the distortion.
      attrs.push_back(ALC_MAX_AUXILIARY_SENDS);
      attrs.push_back(kWantedSends);
    }
    attrs.push_back(0);
    context = alcCreateContext(device, attrs.data());
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
      if (context) alcDestroyContext(context);
      context = nullptr;
      return false;
    }
    ALCint v = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &v);
    if (v > 0) rate = v;
    if (hasEfx) {
      alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &v);
      sends = std::clamp(static_cast<int>(v), 0, kWantedSends);
      efx = fx.Load();
    }
    if (!efx) sends = 0;
    eaxReverb = efx && alGetEnumValue("AL_EFFECT_EAXREVERB") != 0;
    radius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    if (alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE) {
      deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
      processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // Distance fading and the doppler shift are ours (per-source roll-off curves and
    // doppler levels have no OpenAL counterpart); OpenAL only pans, filters and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    return true;
  }

  void Shutdown() {
    if (context) {
      MakeCurrent();
      for (auto& v : voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        if (v.filter) fx.DeleteFilters(1, &v.filter);
      }
      for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
      for (auto& d : distortion) {
        fx.DeleteSlots(1, &d.slot);
        fx.DeleteEffects(1, &d.effect);
      }
      if (reverbSlot) fx.DeleteSlots(1, &reverbSlot);
      if (reverbEffect) fx.DeleteEffects(1, &reverbEffect);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    voices.clear();
    buffers.clear();
    distortion.clear();
    reverbSlot = reverbEffect = 0;
    context = nullptr;
    device = nullptr;
  }

  // A free voice, made on demand up to `limit`; -1 when none can be had.
  int AcquireVoice(int limit) {
    for (size_t i = 0; i < voices.size(); ++i)
      if (!voices[i].inUse) {
        voices[i].inUse = true;
        return static_cast<int>(i);
      }
    if (static_cast<int>(voices.size()) >= limit || voiceLimitHit) return -1;
    alGetError();
    Voice v;
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      voiceLimitHit = true;
      LogInfo("audio: the device gives at most {} voices", voices.size());
      return -1;
    }
    alSourcef(v.source, AL_MAX_GAIN, 16.0f);  // mixer boosts may lift a sound above 1
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    if (efx) fx.GenFilters(1, &v.filter);
    v.inUse = true;
    voices.push_back(v);
    return static_cast<int>(voices.size()) - 1;
  }

  void ReleaseVoice(int i) {
    if (i < 0 || i >= static_cast<int>(voices.size())) return;
    Voice& v = voices[static_cast<size_t>(i)];
    if (!v.inUse) return;
    MakeCurrent();
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.inUse = false;
  }

  ALuint BufferFor(const AudioClipPtr& clip) {
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) return it->second.buffer;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    alBufferData(b, format, clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(float)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      LogOnce("audio-buffer-" + clip->name(), "audio: the device refused the samples of clip '" + clip->name() + "'");
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers.emplace(clip->id(), Buffer{clip, b});
    return b;
  }

  // Frees the device copies of clips nobody holds any more. A clip that is gone has no
  // playback left, so no voice still holds its buffer.
  void CollectBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  void SetReverb(int preset, float weight) {
    if (!efx || sends <= kReverbSend) return;
    if (!reverbSlot) {
      fx.GenSlots(1, &reverbSlot);
      fx.GenEffects(1, &reverbEffect);
      fx.Sloti(reverbSlot, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO, AL_FALSE);
    }
    if (preset != reverbPreset && preset > 0) {
      const EFXEAXREVERBPROPERTIES& r = kPresets[preset];
      if (eaxReverb) {
        fx.Effecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        fx.Effectf(reverbEffect, AL_EAXREVERB_DENSITY, r.flDensity);
        fx.Effectf(reverbEffect, AL_EAXREVERB_DIFFUSION, r.flDiffusion);
        fx.Effectf(reverbEffect, AL_EAXREVERB_GAIN, r.flGain);
        fx.Effectf(reverbEffect, AL_EAXREVERB_GAINHF, r.flGainHF);
        fx.Effectf(reverbEffect, AL_EAXREVERB_GAINLF, r.flGainLF);
        fx.Effectf(reverbEffect, AL_EAXREVERB_DECAY_TIME, r.flDecayTime);
        fx.Effectf(reverbEffect, AL_EAXREVERB_DECAY_HFRATIO, r.flDecayHFRatio);
        fx.Effectf(reverbEffect, AL_EAXREVERB_DECAY_LFRATIO, r.flDecayLFRatio);
        fx.Effectf(reverbEffect, AL_EAXREVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
        fx.Effectf(reverbEffect, AL_EAXREVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
        fx.Effectfv(reverbEffect, AL_EAXREVERB_REFLECTIONS_PAN, r.flReflectionsPan);
        fx.Effectf(reverbEffect, AL_EAXREVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
        fx.Effectf(reverbEffect, AL_EAXREVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
        fx.Effectfv(reverbEffect, AL_EAXREVERB_LATE_REVERB_PAN, r.flLateReverbPan);
        fx.Effectf(reverbEffect, AL_EAXREVERB_ECHO_TIME, r.flEchoTime);
        fx.Effectf(reverbEffect, AL_EAXREVERB_ECHO_DEPTH, r.flEchoDepth);
        fx.Effectf(reverbEffect, AL_EAXREVERB_MODULATION_TIME, r.flModulationTime);
        fx.Effectf(reverbEffect, AL_EAXREVERB_MODULATION_DEPTH, r.flModulationDepth);
        fx.Effectf(reverbEffect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
        fx.Effectf(reverbEffect, AL_EAXREVERB_HFREFERENCE, r.flHFReference);
        fx.Effectf(reverbEffect, AL_EAXREVERB_LFREFERENCE, r.flLFReference);
        fx.Effectf(reverbEffect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
        fx.Effecti(reverbEffect, AL_EAXREVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
      } else {
        fx.Effecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        fx.Effectf(reverbEffect, AL_REVERB_DENSITY, r.flDensity);
        fx.Effectf(reverbEffect, AL_REVERB_DIFFUSION, r.flDiffusion);
        fx.Effectf(reverbEffect, AL_REVERB_GAIN, r.flGain);
        fx.Effectf(reverbEffect, AL_REVERB_GAINHF, r.flGainHF);
        fx.Effectf(reverbEffect, AL_REVERB_DECAY_TIME, r.flDecayTime);
        fx.Effectf(reverbEffect, AL_REVERB_DECAY_HFRATIO, r.flDecayHFRatio);
        fx.Effectf(reverbEffect, AL_REVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
        fx.Effectf(reverbEffect, AL_REVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
        fx.Effectf(reverbEffect, AL_REVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
        fx.Effectf(reverbEffect, AL_REVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
        fx.Effectf(reverbEffect, AL_REVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
        fx.Effectf(reverbEffect, AL_REVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
        fx.Effecti(reverbEffect, AL_REVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
      }
      // A slot copies its effect when attached, so attach after every change.
      fx.Sloti(reverbSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect));
      reverbPreset = preset;
    }
    fx.Slotf(reverbSlot, AL_EFFECTSLOT_GAIN, std::clamp(weight, 0.0f, 1.0f));
  }

  // The slot distorting sounds routed through `p` at `amount`, or 0.
  ALuint DistortionSlotFor(const AudioMixer::Parameter& p, float amount) {
    if (!efx || sends <= kDistortionSend) return 0;
    DistortionSlot* d = nullptr;
    for (auto& s : distortion)
      if (s.paramId == p.id) d = &s;
    if (!d) {
      for (auto& s : distortion)
        if (!s.used && s.paramId == 0) d = &s;
      if (!d) {
        if (distortion.size() >= kMaxDistortionSlots) {
          LogOnce("audio-distortion-slots", "audio: too many distortion parameters heard at once; some play clean");
          return 0;
        }
        DistortionSlot s;
        fx.GenSlots(1, &s.slot);
        fx.GenEffects(1, &s.effect);
        fx.Effecti(s.effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
        fx.Sloti(s.slot, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO, AL_FALSE);
        distortion.push_back(s);
        d = &distortion.back();
      }
      d->paramId = p.id;
      d->amount = -1;
    }
    d->used = true;
    if (std::fabs(d->amount - amount) > 1e-4f) {
      // Harder edge and a louder distorted copy as the amount grows.
      fx.Effectf(d->effect, AL_DISTORTION_EDGE, 0.2f + 0.75f * amount);
      fx.Effectf(d->effect, AL_DISTORTION_GAIN, 0.05f + 0.45f * amount);
      fx.Effectf(d->effect, AL_DISTORTION_LOWPASS_CUTOFF, 8000.0f);
      fx.Sloti(d->slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(d->effect));
      d->amount = amount;
    }
    return d->slot;
  }

  // Distortion slots no sound used this frame are let go.
  void EndFrameSlots() {
    for (auto& s : distortion) {
      if (!s.used && s.paramId != 0) {
        s.paramId = 0;
        s.amount = -1;
      }
      s.used = false;
    }
  }
};

// --- The system ---------------------------------------------------------------------------

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<Backend>()) {
  hook_ = world_.AddHook(Phase::Audio, 0, [this] { Update(); });
  if (gDefaultOutput == AudioOutput::Device) OpenDevice();
}

AudioSystem::~AudioSystem() {
  world_.RemoveHook(hook_);
  // Sources outlive nothing here (extensions outlive objects), but be safe.
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::SetDefaultOutput(AudioOutput output) {
  gDefaultOutput = output == AudioOutput::Loopback ? AudioOutput::Silent : output;
}
AudioOutput AudioSystem::DefaultOutput() { return gDefaultOutput; }

void AudioSystem::Close() {
  for (AudioSource* s : sources_) {
    s->main_.voice = -1;
    s->main_.seek = true;
    for (auto& p : s->oneShots_) {
      p.voice = -1;
      p.seek = true;
    }
  }
  backend_->Shutdown();
  backend_ = std::make_unique<Backend>();
  renderCarry_ = 0;
}

bool AudioSystem::OpenDevice(const std::string& deviceName) {
  Close();
  ALCdevice* dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!dev) {
    LogWarn("audio: no sound device could be opened{}; the game runs silent",
            deviceName.empty() ? std::string() : " ('" + deviceName + "')");
    return false;
  }
  if (!backend_->Start(dev, AudioOutput::Device, {})) {
    LogWarn("audio: the sound device could not start; the game runs silent");
    Close();
    return false;
  }
  LogInfo("audio: device open at {} Hz", backend_->rate);
  return true;
}

bool AudioSystem::OpenLoopback(int sampleRate, int channels) {
  Close();
  auto fail = [&](const char* why) {
    LogWarn("audio: loopback device unavailable ({}); running silent", why);
    Close();
    return false;
  };
  if (sampleRate < AudioClip::kMinFrequency || sampleRate > AudioClip::kMaxFrequency || channels < 1 ||
      channels > 2)
    return fail("unsupported format");
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return fail("no ALC_SOFT_loopback");
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !render) return fail("entry points missing");
  ALCdevice* dev = openLoopback(nullptr);
  if (!dev) return fail("cannot open");
  std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,            sampleRate,
                               ALC_HRTF_SOFT,            ALC_FALSE};
  if (!backend_->Start(dev, AudioOutput::Loopback, std::move(attrs))) return fail("format refused");
  backend_->channels = channels;
  backend_->renderSamples = render;
  return true;
}

AudioOutput AudioSystem::output() const { return backend_->kind; }
int AudioSystem::outputSampleRate() const { return backend_->rate; }
int AudioSystem::outputChannels() const { return backend_->channels; }

std::vector<float> AudioSystem::Render(int frames) {
  frames = std::max(0, frames);
  std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(backend_->channels), 0.0f);
  if (backend_->kind == AudioOutput::Loopback && frames > 0) {
    backend_->MakeCurrent();
    backend_->renderSamples(backend_->device, out.data(), frames);
  }
  return out;
}

void AudioSystem::SetCapture(bool on) {
  capture_ = on;
  if (!on) captured_.clear();
}

std::vector<float> AudioSystem::TakeCaptured() {
  std::vector<float> out;
  out.swap(captured_);
  return out;
}

void AudioSystem::SetMaxVoices(int n) { maxVoices_ = std::max(0, n); }

int AudioSystem::activeVoices() const {
  int n = 0;
  for (auto& v : backend_->voices) n += v.inUse ? 1 : 0;
  return n;
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }
void AudioSystem::Register(AudioListener* l) {
  std::erase(listeners_, l);
  listeners_.push_back(l);
}
void AudioSystem::Unregister(AudioListener* l) { std::erase(listeners_, l); }
void AudioSystem::Register(AudioReverbZone* z) {
  if (std::find(zones_.begin(), zones_.end(), z) == zones_.end()) zones_.push_back(z);
}
void AudioSystem::Unregister(AudioReverbZone* z) { std::erase(zones_, z); }
void AudioSystem::ReleaseVoice(int voice) { backend_->ReleaseVoice(voice); }

double AudioSystem::LiveFrame(int voice, double fallback) const {
  const Backend& b = *backend_;
  if (voice < 0 || voice >= static_cast<int>(b.voices.size()) || !b.voices[static_cast<size_t>(voice)].inUse)
    return fallback;
  b.MakeCurrent();
  ALint state = 0, offset = 0;
  alGetSourcei(b.voices[static_cast<size_t>(voice)].source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && state != AL_PAUSED) return fallback;
  alGetSourcei(b.voices[static_cast<size_t>(voice)].source, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

// --- The frame ------------------------------------------------------------------------------

void AudioSystem::Update() {
  Backend& b = *backend_;
  b.MakeCurrent();
  const float dt = std::clamp(world_.time.unscaledDeltaTime(), 0.0f, static_cast<float>(kMaxRenderSpan));
  if (b.context && b.deferUpdates) b.deferUpdates();
  UpdateListener(dt);
  UpdateReverb();
  UpdateSources(dt);
  if (b.context) {
    b.EndFrameSlots();
    if (world_.time.frameCount() % 120 == 0) b.CollectBuffers();
    if (b.processUpdates) b.processUpdates();
  }
  RenderFrame(dt);
}

void AudioSystem::UpdateListener(float dt) {
  Backend& b = *backend_;
  AudioListener* l = listener();
  listenerPresent_ = l != nullptr;
  listenerVelocity_ = Vec3(0);
  if (!l) {
    if (!sources_.empty()) LogOnce("audio-no-listener", "audio: no audio listener in the scene; nothing is heard");
    listenerHasLast_ = false;
    if (b.context) alListenerf(AL_GAIN, 0.0f);
    return;
  }
  const Transform& t = l->transform();
  listenerPosition_ = t.position();
  if (listenerHasLast_ && dt > 0 && glm::length(listenerPosition_ - listenerLast_) < kTeleportDistance)
    listenerVelocity_ = (listenerPosition_ - listenerLast_) / dt;
  listenerLast_ = listenerPosition_;
  listenerHasLast_ = true;
  if (!b.context) return;
  ALfloat pos[3], orient[6];
  ToAl(listenerPosition_, pos);
  ToAl(t.forward(), orient);
  ToAl(t.up(), orient + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orient);
  alListenerf(AL_GAIN, 1.0f);
}

void AudioSystem::UpdateReverb() {
  reverbWeight_ = 0;
  int preset = 0;
  if (listenerPresent_) {
    for (AudioReverbZone* z : zones_) {
      const int p = static_cast<int>(z->reverbPreset);
      if (p < 0 || p >= kReverbPresetCount) {
        LogOnce("audio-reverb-preset-" + std::to_string(p), "audio: unknown reverb preset " + std::to_string(p) +
                                                                  "; the zone stays off");
        continue;
      }
      const float w = z->WeightAt(listenerPosition_);
      if (w > reverbWeight_) {
        reverbWeight_ = w;
        preset = p;
      }
    }
  }
  if (backend_->context && (reverbWeight_ > 0 || backend_->reverbSlot)) backend_->SetReverb(preset, reverbWeight_);
}

void AudioSystem::UpdateSources(float dt) {
  Backend& b = *backend_;
  using Playback = AudioSource::Playback;

  // 1. Where every sound is now: read back the device voices, advance the virtual ones
  //    (not in the frame they were started or moved), and drop what has finished.
  auto advance = [&](AudioSource& s, Playback& p) {
    if (!p.active || !p.clip) return;
    const bool loops = !p.oneShot && s.loop_;
    const double len = p.clip->samples();
    if (p.seek) {
      // Position just set by code: the voice follows it below.
    } else if (p.voice >= 0) {
      const ALuint src = b.voices[static_cast<size_t>(p.voice)].source;
      ALint state = 0, offset = 0;
      alGetSourcei(src, AL_SOURCE_STATE, &state);
      alGetSourcei(src, AL_SAMPLE_OFFSET, &offset);
      if (state == AL_STOPPED && !loops) p.active = false;
      else p.frame = offset;
    } else if (!s.paused_) {
      p.frame += static_cast<double>(dt) * s.pitch_ * s.dopplerPitch_ * p.clip->frequency();
      if (p.frame >= len) {
        if (loops) p.frame = std::fmod(p.frame, len);
        else p.active = false;
      }
    }
    if (!p.active) {
      b.ReleaseVoice(p.voice);
      p = Playback{};
    }
  };
  for (AudioSource* s : sources_) {
    advance(*s, s->main_);
    for (auto& p : s->oneShots_) advance(*s, p);
    std::erase_if(s->oneShots_, [](const Playback& p) { return !p.active; });
  }

  // 2. How every source sounds: distance, blend, doppler, mixer groups.
  struct Want {
    AudioSource* source;
    Playback* playback;
    const SoundShape* shape;
    float gain;
  };
  std::vector<Want> wants;
  std::vector<SoundShape> shapes(sources_.size());
  playingSounds_ = 0;
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource& s = *sources_[i];
    SoundShape& sh = shapes[i];
    if (!s.main_.active && s.oneShots_.empty()) {
      s.hasLastPosition_ = false;
      continue;
    }
    const Vec3 pos = s.transform().position();
    Vec3 vel{0};
    if (s.hasLastPosition_ && dt > 0 && glm::length(pos - s.lastPosition_) < kTeleportDistance)
      vel = (pos - s.lastPosition_) / dt;
    s.lastPosition_ = pos;
    s.hasLastPosition_ = true;

    const float blend = s.spatialBlend_;
    const Vec3 toListener = listenerPosition_ - pos;
    const float d = glm::length(toListener);
    sh.gain = s.volume_ * Lerp(1.0f, s.RolloffGain(d), blend);
    sh.position = pos;
    sh.spatial = blend > 0;
    if (sh.spatial && blend < 1 && d > kEpsilon) {
      // A partial blend widens the image through the source radius: the spread angle
      // grows from 0 (a point) at blend 1 to a full circle (centred) at blend 0.
      constexpr float kPi = std::numbers::pi_v<float>;
      const float spread = (1.0f - blend) * 2.0f * kPi;
      sh.radius = spread <= kPi ? d * std::sin(spread * 0.5f) : d * kPi / std::max(2.0f * kPi - spread, 1e-3f);
    }

    // Doppler: f' = f (c - k vl) / (c - k vs), vl and vs being the listener's and the
    // source's speeds along the line from the source to the listener.
    s.dopplerPitch_ = 1;
    const float k = s.dopplerLevel_ * blend;
    if (k > 0 && listenerPresent_ && d > kEpsilon) {
      const Vec3 dir = toListener / d;
      const float half = kSpeedOfSound * 0.5f;
      const float vl = std::clamp(glm::dot(listenerVelocity_, dir) * k, -half, half);
      const float vs = std::clamp(glm::dot(vel, dir) * k, -half, half);
      s.dopplerPitch_ = (kSpeedOfSound - vl) / (kSpeedOfSound - vs);
    }
    sh.pitch = std::clamp(s.pitch_ * s.dopplerPitch_, AudioSource::kMinPitch, AudioSource::kMaxPitch);

    for (AudioMixerGroup* g = s.group_.get(); g; g = g->parent()) {
      sh.gain *= g->volume();
      for (const auto& prm : g->mixer().parameters()) {
        if (prm.group != g) continue;
        const MixerEffectRange r = RangeOf(prm.effect);
        const float v = std::clamp(prm.value, r.min, r.max);
        switch (prm.effect) {
          case MixerEffect::VolumeDb: sh.gain *= v <= r.min ? 0.0f : DbToGain(v); break;
          case MixerEffect::BassShelfDb:
            if (v < 0) {
              sh.gainLF *= DbToGain(v);
            } else {
              sh.gain *= DbToGain(v);
              sh.gainHF *= DbToGain(-v);
            }
            break;
          case MixerEffect::LowPass: sh.gainHF *= DbToGain(-40.0f * v); break;
          case MixerEffect::Distortion:
            if (v > sh.distortionAmount) {
              sh.distortionAmount = v;
              sh.distortion = &prm;
            }
            break;
        }
      }
    }
    // The clean sound gives way as the distorted copy grows.
    if (sh.distortion) sh.gain *= 1.0f - 0.5f * sh.distortionAmount;

    auto want = [&](Playback& p) {
      if (!p.active || s.paused_) return;
      ++playingSounds_;
      const float g = sh.gain * p.volumeScale;
      if (g > kInaudible && listenerPresent_) wants.push_back({&s, &p, &sh, g});
    };
    want(s.main_);
    for (auto& p : s.oneShots_) want(p);
  }

  // 3. Who gets a device voice: the most important first (lowest priority number), then
  //    those already sounding, then the louder. Paused, inaudible and dropped sounds
  //    play on virtually from where their voice was.
  std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& c) {
    if (a.source->priority_ != c.source->priority_) return a.source->priority_ < c.source->priority_;
    const bool av = a.playback->voice >= 0, cv = c.playback->voice >= 0;
    if (av != cv) return av;
    return a.gain > c.gain;
  });
  const size_t heardCount = b.context ? std::min(wants.size(), static_cast<size_t>(maxVoices_)) : 0;
  std::vector<const Playback*> heardSet;
  for (size_t i = 0; i < heardCount; ++i) heardSet.push_back(wants[i].playback);
  std::sort(heardSet.begin(), heardSet.end());
  auto heard = [&](const Playback* p) { return std::binary_search(heardSet.begin(), heardSet.end(), p); };
  // Voices are let go first, so that a dropped sound's voice can go to a new one.
  for (AudioSource* s : sources_) {
    auto drop = [&](Playback& p) {
      if (p.voice < 0 || heard(&p)) return;
      b.ReleaseVoice(p.voice);
      p.voice = -1;
    };
    drop(s->main_);
    for (auto& p : s->oneShots_) drop(p);
  }

  // 4. Start and shape the heard sounds on their voices.
  for (size_t i = 0; i < heardCount; ++i) {
    Want& w = wants[i];
    Playback& p = *w.playback;
    const SoundShape& sh = *w.shape;
    const bool fresh = p.voice < 0;
    if (fresh) {
      p.voice = b.AcquireVoice(maxVoices_);
      if (p.voice < 0) continue;  // the device has no more: this one plays on virtually
    }
    Backend::Voice& v = b.voices[static_cast<size_t>(p.voice)];
    const ALuint src = v.source;
    if (fresh || p.seek) {
      const ALuint buf = b.BufferFor(p.clip);
      if (!buf) {
        b.ReleaseVoice(p.voice);
        p.voice = -1;
        continue;
      }
      alSourceRewind(src);
      alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
      alSourcei(src, AL_SAMPLE_OFFSET, static_cast<ALint>(p.frame));
    }
    alSourcei(src, AL_LOOPING, !p.oneShot && w.source->loop_ ? AL_TRUE : AL_FALSE);
    ALfloat pos[3] = {0, 0, 0};
    if (sh.spatial) ToAl(sh.position, pos);
    alSourcei(src, AL_SOURCE_RELATIVE, sh.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(src, AL_POSITION, pos);
    if (b.radius) alSourcef(src, AL_SOURCE_RADIUS, sh.radius);
    alSourcef(src, AL_GAIN, w.gain);
    alSourcef(src, AL_PITCH, sh.pitch);
    if (b.efx) {
      ALint filter = AL_FILTER_NULL;
      if ((sh.gainLF < 0.999f || sh.gainHF < 0.999f) && v.filter) {
        b.fx.Filteri(v.filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
        b.fx.Filterf(v.filter, AL_BANDPASS_GAIN, 1.0f);
        b.fx.Filterf(v.filter, AL_BANDPASS_GAINLF, std::clamp(sh.gainLF, 0.0f, 1.0f));
        b.fx.Filterf(v.filter, AL_BANDPASS_GAINHF, std::clamp(sh.gainHF, 0.0f, 1.0f));
        filter = static_cast<ALint>(v.filter);
      }
      // A source copies a filter's settings when it is attached, so attach every frame.
      alSourcei(src, AL_DIRECT_FILTER, filter);
      if (b.sends > kReverbSend) {
        const bool reverb = reverbWeight_ > 0 && sh.spatial && b.reverbSlot;
        alSource3i(src, AL_AUXILIARY_SEND_FILTER, reverb ? static_cast<ALint>(b.reverbSlot) : AL_EFFECTSLOT_NULL,
                   kReverbSend, filter);
      }
      if (b.sends > kDistortionSend) {
        ALint slot = AL_EFFECTSLOT_NULL;
        if (sh.distortion && sh.distortionAmount > 1e-3f)
          slot = static_cast<ALint>(b.DistortionSlotFor(*sh.distortion, sh.distortionAmount));
        alSource3i(src, AL_AUXILIARY_SEND_FILTER, slot, kDistortionSend, filter);
      }
    }
    if (fresh || p.seek) alSourcePlay(src);
  }

  // Positions set by code have been taken up, by a voice or by the virtual clock.
  for (AudioSource* s : sources_) {
    s->main_.seek = false;
    for (auto& p : s->oneShots_) p.seek = false;
  }
}

void AudioSystem::RenderFrame(float dt) {
  Backend& b = *backend_;
  if (b.kind != AudioOutput::Loopback || !autoRender_) return;
  const double want = static_cast<double>(dt) * b.rate + renderCarry_;
  const int frames = static_cast<int>(std::floor(want));
  renderCarry_ = want - frames;
  if (frames <= 0) return;
  std::vector<float> chunk = Render(frames);
  if (capture_) captured_.insert(captured_.end(), chunk.begin(), chunk.end());
}

}  // namespace eng
