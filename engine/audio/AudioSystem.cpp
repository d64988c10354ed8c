#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"

namespace eng {

namespace {
AudioOutput gDefaultOutput = AudioOutput::Silent;
}

struct AudioSystem::Backend {};

AudioSystem::AudioSystem(World& world) : world_(world) {
  hook_ = world_.AddHook(Phase::Audio, 0, [this] { Update(); });
}
AudioSystem::~AudioSystem() { world_.RemoveHook(hook_); }

void AudioSystem::SetDefaultOutput(AudioOutput output) { gDefaultOutput = output; }
AudioOutput AudioSystem::DefaultOutput() { return gDefaultOutput; }
bool AudioSystem::OpenDevice(const std::string&) { return false; }
bool AudioSystem::OpenLoopback(int, int) { return false; }
void AudioSystem::Close() {}
AudioOutput AudioSystem::output() const { return AudioOutput::Silent; }
int AudioSystem::outputSampleRate() const { return kSilentSampleRate; }
int AudioSystem::outputChannels() const { return 2; }
std::vector<float> AudioSystem::Render(int frames) { return std::vector<float>(static_cast<size_t>(std::max(0, frames)) * 2); }
void AudioSystem::SetCapture(bool on) { capture_ = on; }
std::vector<float> AudioSystem::TakeCaptured() { return std::move(captured_); }
void AudioSystem::SetMaxVoices(int n) { maxVoices_ = std::max(0, n); }
int AudioSystem::activeVoices() const { return 0; }
AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
void AudioSystem::Register(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }
void AudioSystem::Register(AudioListener* l) { listeners_.push_back(l); }
void AudioSystem::Unregister(AudioListener* l) { std::erase(listeners_, l); }
void AudioSystem::Register(AudioReverbZone* z) { zones_.push_back(z); }
void AudioSystem::Unregister(AudioReverbZone* z) { std::erase(zones_, z); }
void AudioSystem::ReleaseVoice(int) {}
void AudioSystem::Update() {}
void AudioSystem::UpdateListener(float) {}
void AudioSystem::UpdateReverb() {}
void AudioSystem::UpdateSources(float) {}
void AudioSystem::RenderFrame(float) {}

}  // namespace eng
