#include "engine/audio/AudioSystem.h"

// The per-frame update of the sources: where each sound is, how it sounds from where the
// listener stands (distance, blend, doppler, mixer groups), which sounds get a device
// voice, and the voices set to match.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace eng {

using namespace audio_detail;

namespace {

constexpr float kSpeedOfSound = 343.3f;  // m/s, for the doppler shift
constexpr float kInaudible = AudioSystem::kInaudibleGain;

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

// What one source's settings and mixer groups make of its sounds this frame.
struct AudioSystem::SoundShape {
  float gain = 1;             // everything but the one-shot scale
  float gainLF = 1, gainHF = 1;
  const AudioMixer::Parameter* distortion = nullptr;
  float distortionAmount = 0;
  bool spatial = false;       // panned by position
  float radius = 0;           // widens the image for a partial spatial blend
  Vec3 position{0};
  float pitch = 1;
};

// A sound that asks for a device voice this frame.
struct AudioSystem::Want {
  AudioSource* source;
  AudioSource::Playback* playback;
  const SoundShape* shape;
  float gain;
};

void AudioSystem::UpdateSources(float dt) {
  AdvancePlaybacks(dt);
  std::vector<SoundShape> shapes(sources_.size());
  std::vector<Want> wants = ShapeSources(dt, shapes);
  const size_t heardCount = AssignVoices(wants);
  for (size_t i = 0; i < heardCount; ++i) PlayOnVoice(wants[i]);
  // Positions set by code have been taken up, by a voice or by the virtual clock.
  for (AudioSource* s : sources_) {
    s->main_.seek = false;
    for (auto& p : s->oneShots_) p.seek = false;
  }
}

// Where every sound is now: read back the device voices, advance the virtual ones (not
// in the frame they were started or moved), and drop what has finished.
void AudioSystem::AdvancePlaybacks(float dt) {
  Backend& b = *backend_;
  using Playback = AudioSource::Playback;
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
}

// How every source sounds; the playing, audible sounds are returned as wanting a voice.
std::vector<AudioSystem::Want> AudioSystem::ShapeSources(float dt, std::vector<SoundShape>& shapes) {
  using Playback = AudioSource::Playback;
  std::vector<Want> wants;
  playingSounds_ = 0;
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource& s = *sources_[i];
    SoundShape& sh = shapes[i];
    if (!s.main_.active && s.oneShots_.empty()) {
      s.hasLastPosition_ = false;
      continue;
    }
    ShapeSound(s, dt, sh);
    ApplyMixerGroups(s, sh);
    auto want = [&](Playback& p) {
      if (!p.active || s.paused_) return;
      ++playingSounds_;
      const float g = sh.gain * p.volumeScale;
      if (g > kInaudible && listenerPresent_) wants.push_back({&s, &p, &sh, g});
    };
    want(s.main_);
    for (auto& p : s.oneShots_) want(p);
  }
  return wants;
}

// Distance fading, the spatial blend's spread, and the doppler pitch.
void AudioSystem::ShapeSound(AudioSource& s, float dt, SoundShape& sh) {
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
}

// Volume, bass, low-pass and distortion of the source's mixer group and its parents.
void AudioSystem::ApplyMixerGroups(const AudioSource& s, SoundShape& sh) {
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
}

// Who gets a device voice: the most important first (lowest priority number), then those
// already sounding, then the louder. Paused, inaudible and dropped sounds play on
// virtually from where their voice was. Returns how many of the sorted `wants` are heard.
size_t AudioSystem::AssignVoices(std::vector<Want>& wants) {
  Backend& b = *backend_;
  using Playback = AudioSource::Playback;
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
  return heardCount;
}

// Starts a heard sound on its voice (taking one when it has none) and shapes it there.
void AudioSystem::PlayOnVoice(Want& w) {
  Backend& b = *backend_;
  using Playback = AudioSource::Playback;
  Playback& p = *w.playback;
  const SoundShape& sh = *w.shape;
  const bool fresh = p.voice < 0;
  if (fresh) {
    p.voice = b.AcquireVoice(maxVoices_);
    if (p.voice < 0) return;  // the device has no more: this one plays on virtually
  }
  Backend::Voice& v = b.voices[static_cast<size_t>(p.voice)];
  const ALuint src = v.source;
  if (fresh || p.seek) {
    const ALuint buf = b.BufferFor(p.clip);
    if (!buf) {
      b.ReleaseVoice(p.voice);
      p.voice = -1;
      return;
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

}  // namespace eng
