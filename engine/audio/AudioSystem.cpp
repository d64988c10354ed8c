/*
 * Runs one audio frame from a world hook: the listener first, then the reverb that depends on its
 * position, then the sources, and last the loopback rendering that picks up the result. All device
 * work goes through backend_, which Close replaces with a fresh one, so rate and channel queries
 * also work while silent. Both open calls begin with Close and end either with a started backend
 * or silent again. Sources, listeners and zones are plain pointers that their components register
 * and unregister.
 */
#include "engine/audio/AudioSystem.h"

// The audio system's frame and its outputs: opening and closing the device or the
// loopback, the listener, the reverb zone the listener is in, and loopback rendering.
// The per-frame update of the sources is in AudioSourceUpdate.cpp, the device side in
// AudioBackend.cpp.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

using namespace audio_detail;

namespace {

AudioOutput gDefaultOutput = AudioOutput::Silent;

// Longest span one frame renders on the loopback device, in seconds.
constexpr double kMaxRenderSpan = 1.0;

}  // namespace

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
  // A loopback request is stored as Silent, because the constructor opens nothing but a device.
  gDefaultOutput = output == AudioOutput::Loopback ? AudioOutput::Silent : output;
}
AudioOutput AudioSystem::DefaultOutput() { return gDefaultOutput; }

void AudioSystem::Close() {
  for (AudioSource* s : sources_) {
    // Voice numbers index the old backend's list and would name unrelated voices in the next one,
    // so each playback gives its number up before the shutdown.
    s->main_.voice = -1;
    s->main_.seek = true;
    for (auto& p : s->oneShots_) {
      p.voice = -1;
      p.seek = true;
    }
  }
  backend_->Shutdown();
  backend_ = std::make_unique<Backend>();
  // A leftover fraction counted at the old sample rate means nothing to the next output.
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
    // Swaps the backend that failed to start for a fresh one, leaving the same state as a plain
    // Close.
    Close();
    return false;
  }
  LogInfo("audio: device open at {} Hz", backend_->rate);
  return true;
}

bool AudioSystem::OpenLoopback(int sampleRate, int channels) {
  Close();
  // Shared exit for every refusal. Close has already run by then, so a refused request also ends
  // an output that was open before the call.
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
  // Key and value pairs that fix the sample type, layout and rate, since Render hands the device a
  // plain float buffer. HRTF is off so that the mix is not filtered for headphones.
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
  // Interleaved, so 480 stereo frames take 960 floats. The zero fill is what the caller gets when
  // no loopback device is open.
  std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(backend_->channels), 0.0f);
  if (backend_->kind == AudioOutput::Loopback && frames > 0) {
    backend_->MakeCurrent();
    backend_->renderSamples(backend_->device, out.data(), frames);
  }
  return out;
}

void AudioSystem::SetCapture(bool on) {
  capture_ = on;
  // Turning capture off also discards audio that TakeCaptured has not fetched yet.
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
  // A fading voice is still in use on the device but no longer counts as playing a sound.
  for (auto& v : backend_->voices) n += v.inUse && !v.fading ? 1 : 0;
  return n;
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

void AudioSystem::Register(AudioSource* s) {
  // Registering twice leaves the list unchanged, order included.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }
void AudioSystem::Register(AudioListener* l) {
  // Registering again moves a listener to the end, which makes it the current one. With A then B
  // registered B is heard; registering A again switches to A, and unregistering A falls back to B.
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
  // A source that is neither playing nor paused has no meaningful offset, so the caller's own
  // position is used.
  if (state != AL_PLAYING && state != AL_PAUSED) return fallback;
  alGetSourcei(b.voices[static_cast<size_t>(voice)].source, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

// --- The frame ------------------------------------------------------------------------------

void AudioSystem::Update() {
  Backend& b = *backend_;
  b.MakeCurrent();
  // Unscaled time keeps the audio span independent of slow motion. The clamp makes a 3 s stall
  // count as 1 s, which also bounds the chunk RenderFrame allocates.
  const float dt = std::clamp(world_.time.unscaledDeltaTime(), 0.0f, static_cast<float>(kMaxRenderSpan));
  // Holds property changes back until processUpdates below, so the mixer takes the whole frame's
  // changes together.
  if (b.context && b.deferUpdates) b.deferUpdates();
  UpdateListener(dt);
  UpdateReverb();
  UpdateSources(dt);
  if (b.context) {
    b.EndFrameSlots();
    b.EndFrameFades();
    if (world_.time.frameCount() % 120 == 0) b.CollectBuffers();
    if (b.processUpdates) b.processUpdates();
  }
  // Comes after processUpdates so that the rendered chunk already contains this frame's changes.
  RenderFrame(dt);
}

void AudioSystem::UpdateListener(float dt) {
  Backend& b = *backend_;
  AudioListener* l = listener();
  listenerPresent_ = l != nullptr;
  listenerVelocity_ = Vec3(0);
  if (!l) {
    // Only a sound that plays is missed; a scene whose sources all wait (a showcase
    // motorbike's crash sounds) has nothing to hear.
    if (std::any_of(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); }))
      LogOnce("audio-no-listener", "audio: no audio listener in the scene; nothing is heard");
    // Forgets the last position, so a listener that appears later does not get a velocity measured
    // from a stale place.
    listenerHasLast_ = false;
    if (b.context) alListenerf(AL_GAIN, 0.0f);
    return;
  }
  const Transform& t = l->transform();
  listenerPosition_ = t.position();
  // Velocity stays zero on the first frame, when no time passed, or on a jump of 50 m or more.
  // Otherwise 0.5 m in 0.02 s gives 25 m/s.
  if (listenerHasLast_ && dt > 0 && glm::length(listenerPosition_ - listenerLast_) < kTeleportDistance)
    listenerVelocity_ = (listenerPosition_ - listenerLast_) / dt;
  listenerLast_ = listenerPosition_;
  listenerHasLast_ = true;
  // Position and velocity are set before this return because UpdateReverb reads the position even
  // without a device.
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
      // The strongest zone wins outright, with no blending. The strict comparison keeps the
      // earlier zone on a tie: weights 0.3, 0.8, 0.8 pick the second.
      if (w > reverbWeight_) {
        reverbWeight_ = w;
        preset = p;
      }
    }
  }
  // Once a reverb slot exists the call is also made with weight 0, so the backend learns that the
  // listener has left the zones.
  if (backend_->context && (reverbWeight_ > 0 || backend_->reverbSlot)) backend_->SetReverb(preset, reverbWeight_);
}

void AudioSystem::RenderFrame(float dt) {
  Backend& b = *backend_;
  if (b.kind != AudioOutput::Loopback || !autoRender_) return;
  // Carries the fraction of a frame over so rendered audio keeps pace with time. At 44100 Hz and
  // 1/120 s, 367.5 frames are due: 367 are rendered, then 368.
  const double want = static_cast<double>(dt) * b.rate + renderCarry_;
  const int frames = static_cast<int>(std::floor(want));
  renderCarry_ = want - frames;
  if (frames <= 0) return;
  // Rendered even when capture is off, because a loopback device advances its sounds only as
  // samples are pulled from it.
  std::vector<float> chunk = Render(frames);
  if (capture_) captured_.insert(captured_.end(), chunk.begin(), chunk.end());
}

}  // namespace eng
