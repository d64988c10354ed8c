#pragma once
// A sound as PCM samples in memory: mono or stereo, 32-bit float, interleaved
// (left, right, left, right... for stereo). Clips are shared assets: every source
// that plays one holds it through AudioClipPtr, and two sources compare clips by
// pointer. A clip never changes after it is made, so the audio layer can copy it
// into a device buffer once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Sample rates a clip may have, in Hz.
  static constexpr int kMinFrequency = 8000;
  static constexpr int kMaxFrequency = 192000;
  // Longest clip accepted, in samples over all channels (about 11 minutes of stereo at
  // 48 kHz); a file that claims more is refused rather than allocated.
  static constexpr int64_t kMaxSamples = int64_t(1) << 26;

  // A clip from interleaved samples made in code (engine loops, horn, skid, music).
  // `channels` is 1 or 2, `frequency` in kMinFrequency..kMaxFrequency; a trailing
  // partial frame is dropped and non-finite samples become 0. Returns nullptr with one
  // log line when the channel count or rate is out of range or there are no samples.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                  int frequency);

  // A clip read from a WAV, FLAC or Ogg file. Returns nullptr with one log line when the
  // file is missing, unreadable, corrupt, too long, or has more than two channels.
  static AudioClipPtr Load(const std::string& path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample rate in Hz.
  int frequency() const { return frequency_; }
  // Length in sample frames (one frame holds one sample per channel).
  int samples() const { return frames_; }
  // Length in seconds.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  // Interleaved samples, channels() × samples() values.
  const std::vector<float>& data() const { return data_; }
  // The sample of `channel` at `frame`, or 0 outside the clip.
  float Sample(int frame, int channel) const;

  // Unique for the life of the process; lets device buffers be keyed safely even when
  // a freed clip's address is reused.
  uint64_t id() const { return id_; }

  AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 48000;
  int frames_ = 0;
  uint64_t id_ = 0;
};

}  // namespace eng
