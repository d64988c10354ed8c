// Mixing cost of the audio layer: 10 s of sound rendered on the loopback device with
// 30 playing 3D sources and every mixer effect on. Goal: the "core_ratio" counter (render
// time over audio time) at most 0.02, that is under 2 % of one core. The same sources
// with the effects left at their neutral values are the reference, measured in the same run.
// Measured (scripts/bench.sh, a loaded machine): core_ratio 0.010 with the effects, 7.5 ms
// of render time per 10 s without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

constexpr int kRate = 48000;
constexpr int kSources = 30;
constexpr int kSeconds = 10;

// One second of a harmonic-rich tone (a loop), different per source.
eng::AudioClipPtr Tone(int i) {
  std::vector<float> pcm(kRate);
  const float f = 80.0f + 17.0f * static_cast<float>(i);
  for (int n = 0; n < kRate; ++n) {
    const float t = static_cast<float>(n) / kRate;
    float v = 0;
    for (int h = 1; h <= 4; ++h) v += std::sin(2 * std::numbers::pi_v<float> * f * h * t) / static_cast<float>(h);
    pcm[static_cast<size_t>(n)] = 0.3f * v;
  }
  return eng::AudioClip::FromSamples("tone", std::move(pcm), 1, kRate);
}

void BM_Mix30Sources(benchmark::State& state) {
  const bool effects = state.range(0) != 0;
  eng::World w;
  eng::AudioSystem& audio = w.Ext<eng::AudioSystem>();
  if (!audio.OpenLoopback(kRate, 2)) {
    state.SkipWithError("no loopback device");
    return;
  }
  audio.SetAutoRender(false);
  eng::AudioMixerPtr mixer = eng::AudioMixer::Create("bench");
  eng::AudioMixerGroupPtr group = mixer->AddGroup("sources");
  mixer->ExposeParameter("volume", mixer->master(), eng::MixerEffect::VolumeDb);
  mixer->ExposeParameter("grave", mixer->master(), eng::MixerEffect::BassShelfDb);
  mixer->ExposeParameter("abafado", mixer->master(), eng::MixerEffect::LowPass);
  mixer->ExposeParameter("distorcerRonco", group, eng::MixerEffect::Distortion);
  if (effects) {
    // Every effect away from its neutral value, so each one does its work.
    for (const auto& p : mixer->parameters()) {
      const eng::MixerEffectRange range = eng::RangeOf(p.effect);
      mixer->SetFloat(p.name, range.min + 0.7f * (range.max - range.min));
    }
  }
  w.CreateObject("listener")->AddComponent<eng::AudioListener>();
  for (int i = 0; i < kSources; ++i) {
    eng::GameObject* go = w.CreateObject("source");
    const float a = static_cast<float>(i) * 0.9f;
    go->transform().SetPosition({6 * std::cos(a), 0.5f, 6 * std::sin(a)});
    auto* src = go->AddComponent<eng::AudioSource>();
    src->SetClip(Tone(i));
    src->SetLoop(true);
    src->SetSpatialBlend(1);
    src->SetVolume(0.5f);
    src->SetOutputMixerGroup(group);
    src->Play();
  }
  w.Step(0.02);  // sources and effects reach the device

  double rendered = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int s = 0; s < kSeconds; ++s) benchmark::DoNotOptimize(audio.Render(kRate).data());
    rendered += kSeconds;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["core_ratio"] = rendered > 0 ? seconds / rendered : 0;
  if (state.range(0) != 0) state.counters["core_ratio_goal_max"] = 0.02;
  state.counters["sounds"] = audio.playingSounds();
}
BENCHMARK(BM_Mix30Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
