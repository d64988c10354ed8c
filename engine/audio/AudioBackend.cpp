/*
 * Holds what the audio system keeps on one OpenAL device: sources, sample buffers and effect
 * slots. Start makes the context and records which extensions work, and the other methods consult
 * those flags, so a missing feature turns into a skipped step or a 0 handle. Voices, clip buffers
 * and effect slots are made on first demand and kept for reuse. Released voices and unused
 * distortion slots become free only through the two EndFrame methods, which count in frames and so
 * belong once at the end of each frame. Shutdown undoes it all in dependency order.
 */
#include "engine/audio/AudioBackend.h"

#include <AL/efx-presets.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/Log.h"

namespace eng {

namespace audio_detail {

// All or nothing: one missing entry point makes the result false, so later code tests the single
// `efx` flag rather than each pointer. Start calls this once its context is current.
bool Efx::Load() {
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

namespace {

// SetReverb indexes this table directly with its preset number, so the order is part of the
// contract: 1 is generic, 9 is cave, 26 is psychotic. A preset must stay below kReverbPresetCount,
// since the lookup has no upper check.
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

}  // namespace

}  // namespace audio_detail

using namespace audio_detail;

// Takes ownership of `dev` at once, even when it returns false: the device stays stored and
// Shutdown closes it. The feature queries come after the context is current because AL extension
// and function lookups need one.
bool AudioSystem::Backend::Start(ALCdevice* dev, AudioOutput k, std::vector<ALCint> attrs) {
  device = dev;
  kind = k;
  const bool hasEfx = alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE;
  if (hasEfx) {
    // Auxiliary sends carry the reverb and the distortion.
    attrs.push_back(ALC_MAX_AUXILIARY_SENDS);
    attrs.push_back(kWantedSends);
  }
  // The attribute list is key and value pairs ended by a zero, so this has to be the last push.
  attrs.push_back(0);
  context = alcCreateContext(device, attrs.data());
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // Creation may have succeeded and only making it current failed. The context is destroyed and
    // cleared here so that Shutdown does not touch it again.
    if (context) alcDestroyContext(context);
    context = nullptr;
    return false;
  }
  // The device may run at a rate other than the one asked for; a query that yields nothing leaves
  // the earlier `rate` in place.
  ALCint v = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &v);
  if (v > 0) rate = v;
  if (hasEfx) {
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &v);
    // The device may grant fewer or more sends than requested. With 4 granted we use 2; with 1,
    // reverb (send 0) works and DistortionSlotFor returns 0, because it needs more than one.
    sends = std::clamp(static_cast<int>(v), 0, kWantedSends);
    efx = fx.Load();
  }
  // Zero sends also covers a device that offers the extension but lacks an entry point.
  if (!efx) sends = 0;
  // An unknown enum name gives 0; SetReverb then falls back to the standard reverb effect.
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

// Can be run again without effect, as handles are nulled and the lists emptied; the destructor
// relies on this after an explicit call. The order matters: sources go first, because AL refuses
// to delete a buffer or an effect slot that a source still uses.
void AudioSystem::Backend::Shutdown() {
  if (context) {
    // AL calls act on whichever context is current, and that may be another backend's.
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
    // A context should not be current while it is destroyed, and the device can be closed only
    // after its contexts are gone.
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

namespace {

// How long a let-go voice sounds on at zero gain before it is stopped: at least this many
// frames (the loopback device mixes each frame's sound in that frame), and on a real
// device this much time besides, since its mixer runs ahead in periods of its own that
// may be longer than a frame.
constexpr int kFadeFrames = 2;
constexpr std::chrono::milliseconds kFadeDeviceTime{100};

// Detaching the buffer matters as much as stopping: a buffer still attached to a source cannot be
// deleted by CollectBuffers.
void StopVoice(ALuint source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

}  // namespace

// Tries a free voice first, then a new source, and cuts a fading one only when no more can be
// made. A reused source keeps its old settings, including the zero gain left by a fade, so the
// caller has to set what it needs.
int AudioSystem::Backend::AcquireVoice(int limit) {
  for (size_t i = 0; i < voices.size(); ++i)
    if (!voices[i].inUse) {
      voices[i].inUse = true;
      return static_cast<int>(i);
    }
  if (static_cast<int>(voices.size()) >= limit || voiceLimitHit) {
    // A sound that needs a voice comes before the fade of one let go.
    for (size_t i = 0; i < voices.size(); ++i)
      if (voices[i].fading) {
        MakeCurrent();
        StopVoice(voices[i].source);
        // `inUse` is still true from before the fade, so clearing `fading` alone hands the voice
        // over.
        voices[i].fading = false;
        return static_cast<int>(i);
      }
    return -1;
  }
  // Clears any older error, so that the check below reports on alGenSources alone.
  alGetError();
  Voice v;
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {
    // Remembered for the life of the backend: later calls go straight to the fading voices instead
    // of asking the device again.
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

// Indices out of range, free voices and voices already fading are ignored, so a second release
// neither restarts the fade nor frees a voice early.
void AudioSystem::Backend::ReleaseVoice(int i) {
  if (i < 0 || i >= static_cast<int>(voices.size())) return;
  Voice& v = voices[static_cast<size_t>(i)];
  if (!v.inUse || v.fading) return;
  MakeCurrent();
  ALint state = 0;
  ALfloat gain = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcef(v.source, AL_GAIN, &gain);
  // A paused, finished or already silent source has no wave to cut, so it skips the fade and is
  // free at once.
  if (state == AL_PLAYING && gain > 0) {
    // The mixer eases a gain change over its next update: the wave fades instead of
    // stopping dead.
    alSourcef(v.source, AL_GAIN, 0.0f);
    v.fading = true;
    v.fadeFrames = kFadeFrames;
    v.fadeUntil = std::chrono::steady_clock::now() +
                  (kind == AudioOutput::Device ? kFadeDeviceTime : std::chrono::milliseconds(0));
    return;
  }
  StopVoice(v.source);
  v.inUse = false;
}

// With kFadeFrames at 2, the first call after a release counts down to 1 and waits; the second
// reaches 0 and may stop the voice. On a real device the 100 ms must have passed too, which at 60
// frames a second takes about six calls, the counter simply running below zero meanwhile.
void AudioSystem::Backend::EndFrameFades() {
  const auto now = std::chrono::steady_clock::now();
  for (Voice& v : voices) {
    if (!v.fading) continue;
    if (--v.fadeFrames > 0 || now < v.fadeUntil) continue;
    StopVoice(v.source);
    v.fading = false;
    v.inUse = false;
  }
}

// Buffers are keyed by clip id, so sources playing the same clip share one. A refusal is not
// remembered: the next call tries again, while the log line appears once per clip name.
ALuint AudioSystem::Backend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers.find(clip->id());
  if (it != buffers.end()) return it->second.buffer;
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
  // The size is in bytes over all channels: one second of stereo at 48 kHz is 96000 floats, or
  // 384000 bytes.
  alBufferData(b, format, clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(float)),
               clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    LogOnce("audio-buffer-" + clip->name(), "audio: the device refused the samples of clip '" + clip->name() + "'");
    alDeleteBuffers(1, &b);
    return 0;
  }
  // The entry holds the clip weakly, so the device copy does not keep the clip alive and
  // CollectBuffers can see when it has gone.
  buffers.emplace(clip->id(), Buffer{clip, b});
  return b;
}

void AudioSystem::Backend::CollectBuffers() {
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
}

// Effect parameters are uploaded only when the preset changes; the slot gain is set on each call.
// Preset 0 leaves the last effect loaded and only moves the gain, so a reverb can fade out and
// return without a reload.
void AudioSystem::Backend::SetReverb(int preset, float weight) {
  if (!efx || sends <= kReverbSend) return;
  if (!reverbSlot) {
    fx.GenSlots(1, &reverbSlot);
    fx.GenEffects(1, &reverbEffect);
    // Stops OpenAL from adjusting the send by source distance, since distance fading is done on
    // our side.
    fx.Sloti(reverbSlot, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO, AL_FALSE);
  }
  if (preset != reverbPreset && preset > 0) {
    const EFXEAXREVERBPROPERTIES& r = kPresets[preset];
    if (eaxReverb) {
      // The type comes first: it decides which parameters the effect accepts.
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
      // The standard reverb has no low-frequency, echo, modulation or panning controls, so those
      // preset fields are dropped here.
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

// Sounds routed through the same parameter share one slot. The search goes from the slot already
// bound to it, to a released slot, to a new one while fewer than kMaxDistortionSlots exist.
// Parameter ids start at 1, which lets a `paramId` of 0 mark a released slot.
ALuint AudioSystem::Backend::DistortionSlotFor(const AudioMixer::Parameter& p, float amount) {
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
    // No amount in 0..1 is near -1, so a newly bound slot is sure to be set up below.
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

// Has to follow the frame's DistortionSlotFor calls. A slot used this frame only loses its `used`
// mark and keeps its parameter; if the next frame passes without a use, it is released. The AL
// objects stay for the next parameter.
void AudioSystem::Backend::EndFrameSlots() {
  for (auto& s : distortion) {
    if (!s.used && s.paramId != 0) {
      s.paramId = 0;
      s.amount = -1;
    }
    s.used = false;
  }
}

}  // namespace eng
