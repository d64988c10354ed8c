/*
 * Builds immutable clips from samples in memory or from a sound file decoded by libsndfile.
 * FromSamples and Load each check channel count, rate and length before they construct anything,
 * and report a refusal with a log line and a null pointer. The constructor then trims and cleans
 * the samples and assigns the id.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> gNextClipId{1};
}

// Checks nothing itself: `channels` must be at least 1, or the division below fails.
AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(interleaved)), channels_(channels), frequency_(frequency) {
  // Rounds down to whole frames: 7 stereo samples make 3 frames, and the resize drops the seventh.
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
  data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
  for (float& s : data_)
    if (!std::isfinite(s)) s = 0;
  id_ = gNextClipId.fetch_add(1);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int frequency) {
  if (channels < 1 || channels > 2) {
    LogWarn("audio clip '{}': {} channels; only mono and stereo are supported", name, channels);
    return nullptr;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    LogWarn("audio clip '{}': sample rate {} Hz is out of range", name, frequency);
    return nullptr;
  }
  // Fewer samples than one frame counts as empty, so a finished clip has at least one frame.
  if (interleaved.size() < static_cast<size_t>(channels) ||
      static_cast<int64_t>(interleaved.size()) > kMaxSamples) {
    LogWarn("audio clip '{}': {} samples is empty or too long", name, interleaved.size());
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, frequency);
}

AudioClipPtr AudioClip::Load(const std::string& path) {
  // With an error code the file test reports trouble as false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    LogWarn("audio clip: no such file '{}'", path);
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    LogWarn("audio clip: cannot read '{}': {}", path, sf_strerror(nullptr));
    return nullptr;
  }
  // Closes the file on every return path below.
  struct Closer {
    SNDFILE* f;
    ~Closer() { sf_close(f); }
  } closer{f};
  if (info.channels < 1 || info.channels > 2) {
    LogWarn("audio clip '{}': {} channels; only mono and stereo are supported", path, info.channels);
    return nullptr;
  }
  // Dividing the limit avoids overflow from a huge frame count in the header; stereo may have up
  // to 33554432 frames. This has to precede the allocation, which trusts that count.
  if (info.frames <= 0 || info.frames > kMaxSamples / info.channels) {
    LogWarn("audio clip '{}': length of {} frames is empty or too long", path, static_cast<int64_t>(info.frames));
    return nullptr;
  }
  if (info.samplerate < kMinFrequency || info.samplerate > kMaxFrequency) {
    LogWarn("audio clip '{}': sample rate {} Hz is out of range", path, info.samplerate);
    return nullptr;
  }
  std::vector<float> data(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  // A damaged file may hold fewer frames than its header says: keep what was read.
  sf_count_t got = sf_readf_float(f, data.data(), info.frames);
  if (got <= 0) {
    LogWarn("audio clip '{}': no samples could be decoded", path);
    return nullptr;
  }
  data.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
  // The clip is named after the file without folder or extension: "sounds/horn.wav" becomes
  // "horn".
  std::string name = std::filesystem::path(path).stem().string();
  return std::make_shared<const AudioClip>(std::move(name), std::move(data), info.channels, info.samplerate);
}

float AudioClip::Sample(int frame, int channel) const {
  if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
  // Interleaved index: frame 3, channel 1 of a stereo clip is element 7.
  return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

}  // namespace eng
