#pragma once
// The mixer: a tree of groups under "Master", each with a volume, and float
// parameters exposed by name that drive one effect on one group. Sources are routed
// to a group (AudioSource::SetOutputMixerGroup); what a source hears is shaped by its
// group and every group above it.
//
// A mixer is an asset shared by the scenes that use it; groups are handed out as
// AudioMixerGroupPtr, which keeps their mixer alive.
//
// Exposed parameter effects and their ranges (the interface sliders are built from
// these; values outside the range are stored as given but applied clamped):
//
//   effect          range          default  meaning
//   VolumeDb        -80 .. +10 dB     0     group gain in decibels; -80 is silent
//   BassShelfDb     -12 .. +12 dB     0     bass shelf: below 0 cuts the lows (under
//                                           about 250 Hz); above 0 lifts the lows and
//                                           mids against the highs (above about 5 kHz)
//   LowPass           0 .. 1          0     muffling: 0 clear, 1 highs about 40 dB down
//                                           (a high shelf from about 2.5-5 kHz)
//   Distortion        0 .. 1          0     0 clean; up to 1 a growing, harder-edged
//                                           distorted copy mixed over the clean sound
//
// The game's mixers expose "grave" (BassShelfDb), "volume" (VolumeDb), "abafado"
// (LowPass) and "distorcerRonco" (Distortion); the content side declares them with
// ExposeParameter.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer;
class AudioMixerGroup;
using AudioMixerPtr = std::shared_ptr<AudioMixer>;
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

enum class MixerEffect { VolumeDb, BassShelfDb, LowPass, Distortion };

struct MixerEffectRange {
  float min, max, defaultValue;
};
MixerEffectRange RangeOf(MixerEffect effect);

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& mixer() const { return *mixer_; }
  // nullptr for the master group.
  AudioMixerGroup* parent() const { return parent_; }
  const std::vector<AudioMixerGroup*>& children() const { return children_; }

  // Linear gain of the group, clamped to 0..1 (default 1).
  float volume() const { return volume_; }
  void SetVolume(float v);

  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

 private:
  friend class AudioMixer;
  AudioMixer* mixer_;
  std::string name_;
  AudioMixerGroup* parent_;
  std::vector<AudioMixerGroup*> children_;
  float volume_ = 1;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // An exposed parameter as the audio layer reads it each frame.
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
    MixerEffect effect;
    float value;
    uint64_t id;  // unique in the process; keys device-side effect state
  };

  // A new mixer with its "Master" group.
  static AudioMixerPtr Create(std::string name);

  const std::string& name() const { return name_; }
  AudioMixerGroupPtr master();
  // Adds a group under `parent` (the master group when null). Returns nullptr with a
  // log line when `parent` belongs to another mixer.
  AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroupPtr& parent = nullptr);
  // The first group with this name, depth first from the master; nullptr when none.
  AudioMixerGroupPtr FindGroup(std::string_view name);
  // Every group, master first.
  std::vector<AudioMixerGroupPtr> groups();

  // Exposes a parameter `name` that drives `effect` on `group`, starting at the effect's
  // default. False (with a log line) when the name is empty or taken, or the group
  // belongs to another mixer.
  bool ExposeParameter(std::string name, const AudioMixerGroupPtr& group, MixerEffect effect);

  // Sets an exposed parameter. False, changing nothing, when no parameter has this name
  // or the value is not finite.
  bool SetFloat(std::string_view name, float value);
  // Reads an exposed parameter back as it was set. False, leaving `value` alone, when
  // no parameter has this name.
  bool GetFloat(std::string_view name, float& value) const;
  const std::vector<Parameter>& parameters() const { return params_; }

  explicit AudioMixer(std::string name);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

 private:
  AudioMixerGroupPtr Share(AudioMixerGroup* g);
  bool Owns(const AudioMixerGroup* g) const;

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // [0] is the master
  std::vector<Parameter> params_;
};

}  // namespace eng
