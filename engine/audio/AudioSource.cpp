/*
 * Keeps the playback state of one emitter: a main sound and a list of one-shots, each with its own
 * position, flags and borrowed voice index. Calls such as Play, Pause or SetTimeSamples mostly
 * edit that state; the AudioSystem's update later reads it, lends voices and starts the device.
 * Setting seek tells that update to move a voice to the stored frame, and it clears the flag
 * afterwards. The settings are sanitised on entry, and the spectrum is computed from clip data
 * rather than from device output.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSource::AudioSource() = default;

// Covers a source that is still registered; OnDestroy clears system_, so the removal is not
// repeated here.
AudioSource::~AudioSource() {
  if (system_) system_->Unregister(this);
}

// Looks the AudioSystem up and registers on first use, so a source touched before Awake still
// joins the update. The const_cast lets const queries such as IsWithinHearing trigger this.
AudioSystem* AudioSource::system() const {
  if (!system_) {
    auto* self = const_cast<AudioSource*>(this);
    self->system_ = &world().Ext<AudioSystem>();
    self->system_->Register(self);
  }
  return system_;
}

void AudioSource::Awake() { system(); }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Voices go back while system_ is still set, since StopAll skips the release without it.
void AudioSource::OnDestroy() {
  StopAll();
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

// --- Playback ------------------------------------------------------------------------

void AudioSource::SetClip(AudioClipPtr clip) {
  // Past this check the pending offset is dropped, as it was measured in the old clip. One-shots
  // stay, and clearing paused_ lets held ones carry on.
  if (clip == clip_) return;
  system()->ReleaseVoice(main_.voice);
  main_ = Playback{};
  paused_ = false;
  pendingStart_ = 0;
  clip_ = std::move(clip);
}

// Needs clip_ to be set. The start is clamped to the last frame, so an offset of 5000 in a
// 1000-frame clip becomes 999.
void AudioSource::StartMain(double fromFrame) {
  const int voice = main_.voice;  // a running voice is re-used and seeks
  main_ = Playback{};
  main_.clip = clip_;
  main_.frame = std::clamp(fromFrame, 0.0, static_cast<double>(std::max(0, clip_->samples() - 1)));
  main_.active = true;
  main_.seek = true;
  main_.voice = voice;
  main_.order = 0;
}

// The pending offset is used once: a second Play starts from 0. Clearing paused_ also resumes any
// held one-shots.
void AudioSource::Play() {
  system();
  if (!clip_) return;
  StartMain(pendingStart_);
  pendingStart_ = 0;
  paused_ = false;
}

// Tests system_ directly so that stopping never registers the source. Voices are released before
// the Playback records are reset, because those records hold the voice indices.
void AudioSource::StopAll() {
  if (system_) {
    system_->ReleaseVoice(main_.voice);
    for (auto& p : oneShots_) system_->ReleaseVoice(p.voice);
  }
  main_ = Playback{};
  oneShots_.clear();
  paused_ = false;
  pendingStart_ = 0;
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::Pause() {
  // With nothing sounding, paused_ stays false, so a later Play or one-shot is not held back.
  if (!isPlaying()) return;
  paused_ = true;
  // Hold the sounds where the device has them now and give their voices back.
  auto hold = [&](Playback& p) {
    if (p.voice < 0) return;
    p.frame = system_->LiveFrame(p.voice, p.frame);
    system_->ReleaseVoice(p.voice);
    p.voice = -1;
  };
  hold(main_);
  for (auto& p : oneShots_) hold(p);
}

// Clearing the flag is enough: the next update treats a sound without a voice as fresh and starts
// it from its stored frame.
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  AudioSystem* sys = system();
  if (!clip) return;
  // At the limit the one-shot with the lowest start order makes room; its voice is released before
  // the erase loses the index.
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
    auto oldest = std::min_element(oneShots_.begin(), oneShots_.end(),
                                   [](const Playback& a, const Playback& b) { return a.order < b.order; });
    sys->ReleaseVoice(oldest->voice);
    oneShots_.erase(oldest);
  }
  Playback p;
  p.clip = std::move(clip);
  // A scale that is not finite counts as full volume.
  p.volumeScale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  p.oneShot = true;
  p.active = true;
  p.seek = true;
  // The counter belongs to the AudioSystem and only its relative order matters here. The new sound
  // has no voice until an update lends it one.
  p.order = ++sys->startCounter_;
  oneShots_.push_back(std::move(p));
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (main_.active) return true;
  for (auto& p : oneShots_)
    if (p.active) return true;
  return false;
}

float AudioSource::time() const {
  if (!clip_) return 0;
  return static_cast<float>(timeFrames() / clip_->frequency());
}

// Picks the valid position: the pending offset when stopped, the stored frame while a seek waits
// (the voice is still at the old place), otherwise the live one.
double AudioSource::timeFrames() const {
  if (!main_.active) return pendingStart_;
  if (main_.seek || !system_) return main_.frame;
  return system_->LiveFrame(main_.voice, main_.frame);
}

void AudioSource::SetTime(float seconds) {
  if (!clip_ || !std::isfinite(seconds)) return;
  SetTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * clip_->frequency())));
}

int AudioSource::timeSamples() const {
  if (!clip_) return 0;
  return static_cast<int>(timeFrames());
}

void AudioSource::SetTimeSamples(int frames) {
  if (!clip_) return;
  const double f = std::clamp(static_cast<double>(frames), 0.0, static_cast<double>(std::max(0, clip_->samples() - 1)));
  if (main_.active) {
    main_.frame = f;
    main_.seek = true;
  } else {
    pendingStart_ = f;
  }
}

// --- Settings ------------------------------------------------------------------------

void AudioSource::SetVolume(float v) {
  if (std::isfinite(v)) volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float p) {
  if (std::isfinite(p)) pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float b) {
  if (std::isfinite(b)) spatialBlend_ = std::clamp(b, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float d) {
  if (!std::isfinite(d)) return;
  minDistance_ = std::max(d, 0.01f);
  // Raising the minimum pushes the maximum along: a minimum of 600 against a maximum of 500 gives
  // 600.01.
  if (maxDistance_ <= minDistance_) maxDistance_ = minDistance_ + 0.01f;
}

void AudioSource::SetMaxDistance(float d) {
  if (!std::isfinite(d)) return;
  maxDistance_ = std::max(d, minDistance_ + 0.01f);
}

void AudioSource::SetDopplerLevel(float d) {
  if (std::isfinite(d)) dopplerLevel_ = std::clamp(d, 0.0f, 5.0f);
}

void AudioSource::SetPriority(int p) { priority_ = std::clamp(p, 0, 256); }

float AudioSource::RolloffGain(float distance) const {
  // A distance that is not finite is taken as maxDistance_.
  const float d = std::isfinite(distance) ? std::max(distance, 0.0f) : maxDistance_;
  const auto logarithmic = [&] { return minDistance_ / std::clamp(d, minDistance_, maxDistance_); };
  switch (rolloffMode_) {
    case AudioRolloffMode::Logarithmic: return logarithmic();
    case AudioRolloffMode::Linear:
      if (d <= minDistance_) return 1;
      if (d >= maxDistance_) return 0;
      // The two returns above keep the divisor positive. With distances 1 and 5, d = 3 gives 1 - 2
      // / 4 = 0.5.
      return 1 - (d - minDistance_) / (maxDistance_ - minDistance_);
    case AudioRolloffMode::Custom:
      if (customCurve_.length() == 0) return logarithmic();
      return std::max(0.0f, customCurve_.Evaluate(d / maxDistance_));
  }
  return 1;
}

bool AudioSource::IsWithinHearing() const {
  const AudioListener* l = system()->listener();
  if (!l) return false;
  const float d = glm::distance(l->transform().position(), transform().position());
  // At blend 0 distance drops out and only the volume counts; at blend 1 the roll-off applies in
  // full.
  return volume_ * Lerp(1.0f, RolloffGain(d), spatialBlend_) > AudioSystem::kInaudibleGain;
}

// --- Spectrum ------------------------------------------------------------------------

void AudioSource::SumPlayback(const Playback& p, int channel, double step, std::span<float> out) const {
  const AudioClip& c = *p.clip;
  if (channel >= c.channels()) return;
  const int len = c.samples();
  const double dlen = static_cast<double>(len);
  const bool wrap = !p.oneShot && loop_;
  const float gain = volume_ * p.volumeScale;
  const int n = static_cast<int>(out.size());
  // Read straight from the clip's interleaved samples; an index outside the clip reads 0.
  const float* data = c.data().data();
  const size_t stride = static_cast<size_t>(c.channels());
  const auto at = [&](int i) {
    return static_cast<unsigned>(i) < static_cast<unsigned>(len) ? data[static_cast<size_t>(i) * stride + static_cast<size_t>(channel)]
                                                                 : 0.0f;
  };
  // Sample j of the window lies (n - 1 - j) steps before the play position. The window
  // reaches back across the loop point at most once unless it is longer than the clip
  // (a very short loop or a high pitch): only then is the position reduced by fmod.
  for (int j = 0; j < n; ++j) {
    double pos = p.frame - static_cast<double>(n - 1 - j) * step;
    if (wrap) {
      if (pos < 0 && pos > -dlen) {
        pos += dlen;
      } else if (pos < 0 || pos >= dlen) {
        // fmod keeps the sign, hence the second step: in a 100-frame clip, -250 becomes -50, then
        // 50.
        pos = std::fmod(pos, dlen);
        if (pos < 0) pos += dlen;
      }
    } else if (pos < 0) {
      continue;
    }
    const int i0 = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i0);
    // In a loop the last frame blends into frame 0, so the seam adds no false dip to the spectrum.
    const int i1 = wrap && i0 + 1 >= len ? 0 : i0 + 1;
    // Linear interpolation: position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11. Adding to
    // the output lets several sounds share one window.
    out[static_cast<size_t>(j)] += (at(i0) * (1 - frac) + at(i1) * frac) * gain;
  }
}

void AudioSource::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) {
  std::fill(samples.begin(), samples.end(), 0.0f);
  const int bins = static_cast<int>(samples.size());
  if (!IsValidSpectrumSize(bins)) {
    LogOnce("audio-spectrum-size", "spectrum size " + std::to_string(bins) +
                                       " is not a power of two from 64 to 8192; zeros returned");
    return;
  }
  if (channel < 0 || channel > 1) {
    LogOnce("audio-spectrum-channel", "spectrum channel " + std::to_string(channel) + " does not exist; zeros returned");
    return;
  }
  AudioSystem* sys = system();
  const int64_t frame = world().time.frameCount();
  for (auto& c : spectrumCache_)
    if (c.frame == frame && c.bins == bins && c.channel == channel && c.window == window) {
      std::copy(c.values.begin(), c.values.end(), samples.begin());
      return;
    }
  // The two entries are overwritten in turn, so two different requests, such as channels 0 and 1,
  // can both stay cached within a frame.
  SpectrumCache& entry = spectrumCache_[static_cast<size_t>(spectrumCacheNext_)];
  spectrumCacheNext_ = (spectrumCacheNext_ + 1) % static_cast<int>(spectrumCache_.size());
  entry.frame = frame;
  entry.bins = bins;
  entry.channel = channel;
  entry.window = window;
  // Zeroed before the playing check, so silence is cached as well.
  entry.values.assign(static_cast<size_t>(bins), 0.0f);
  if (isPlaying()) {
    std::vector<float>& timeData = spectrumScratch_;
    timeData.assign(static_cast<size_t>(bins) * 2, 0.0f);
    const double rate = sys->outputSampleRate();
    auto sum = [&](const Playback& p) {
      // The step is clip frames per output sample: a 44100 Hz clip at pitch 1 on a 48000 Hz output
      // advances 0.91875. The window holds two samples per bin.
      if (p.active && p.clip) SumPlayback(p, channel, pitch_ * p.clip->frequency() / rate, timeData);
    };
    sum(main_);
    for (auto& p : oneShots_) sum(p);
    sys->spectrum().Analyze(timeData, window, entry.values);
  }
  std::copy(entry.values.begin(), entry.values.end(), samples.begin());
}

}  // namespace eng
