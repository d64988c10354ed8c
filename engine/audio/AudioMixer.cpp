/*
 * Keeps a tree of volume groups and a list of named parameters, each tied to one group and effect.
 * The mixer owns its groups; parent and child links are plain pointers inside it, and callers
 * receive handles that keep the whole mixer alive.
 */
#include "engine/audio/AudioMixer.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Starts at 1 because the distortion slots use id 0 to mean unbound.
std::atomic<uint64_t> gNextParamId{1};
}

MixerEffectRange RangeOf(MixerEffect effect) {
  switch (effect) {
    case MixerEffect::VolumeDb: return {-80, 10, 0};
    case MixerEffect::BassShelfDb: return {-12, 12, 0};
    case MixerEffect::LowPass: return {0, 1, 0};
    case MixerEffect::Distortion: return {0, 1, 0};
  }
  return {0, 1, 0};
}

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent) {}

// A non-finite value leaves the volume as it was; others are limited to 0..1, so 1.5 becomes 1.
void AudioMixerGroup::SetVolume(float v) {
  volume_ = std::isfinite(v) ? std::fmin(std::fmax(v, 0.0f), 1.0f) : volume_;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  // Master is always the first group, so the `groups_.front()` calls below never meet an empty
  // list.
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

// Handles come from shared_from_this, which requires the mixer to be held by a shared_ptr, as it
// is here.
AudioMixerPtr AudioMixer::Create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

AudioMixerGroupPtr AudioMixer::Share(AudioMixerGroup* g) {
  // The group handle shares the mixer's ownership, so a group never outlives its mixer.
  return AudioMixerGroupPtr(shared_from_this(), g);
}

bool AudioMixer::Owns(const AudioMixerGroup* g) const { return g && &g->mixer() == this; }

AudioMixerGroupPtr AudioMixer::master() { return Share(groups_.front().get()); }

// A null parent means Master. Groups are held by unique_ptr, so their addresses survive growth of
// the list and the raw links stay valid.
AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroupPtr& parent) {
  AudioMixerGroup* p = parent ? parent.get() : groups_.front().get();
  if (!Owns(p)) {
    LogWarn("audio mixer '{}': group '{}' given a parent from another mixer", name_, name);
    return nullptr;
  }
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), p));
  p->children_.push_back(groups_.back().get());
  return Share(groups_.back().get());
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) {
  std::vector<AudioMixerGroup*> stack{groups_.front().get()};
  while (!stack.empty()) {
    AudioMixerGroup* g = stack.back();
    stack.pop_back();
    if (g->name() == name) return Share(g);
    // Pushed in reverse so the first child is visited first. If Master has A and B, and A has C,
    // the order is Master, A, C, B; among equal names the first in that order wins.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

std::vector<AudioMixerGroupPtr> AudioMixer::groups() {
  std::vector<AudioMixerGroupPtr> out;
  for (auto& g : groups_) out.push_back(Share(g.get()));
  return out;
}

// Names are unique within a mixer, and a new parameter starts at its effect's default value.
bool AudioMixer::ExposeParameter(std::string name, const AudioMixerGroupPtr& group, MixerEffect effect) {
  if (name.empty() || !Owns(group.get())) {
    LogWarn("audio mixer '{}': cannot expose parameter '{}' (empty name or foreign group)", name_, name);
    return false;
  }
  for (auto& p : params_)
    if (p.name == name) {
      LogWarn("audio mixer '{}': parameter '{}' is already exposed", name_, name);
      return false;
    }
  params_.push_back({std::move(name), group.get(), effect, RangeOf(effect).defaultValue, gNextParamId.fetch_add(1)});
  return true;
}

// Stores the value without limiting it to the effect's range; non-finite values and unknown names
// return false and change nothing.
bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) return false;
  for (auto& p : params_)
    if (p.name == name) {
      p.value = value;
      return true;
    }
  return false;
}

// On false, `value` is left untouched.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (auto& p : params_)
    if (p.name == name) {
      value = p.value;
      return true;
    }
  return false;
}

}  // namespace eng
