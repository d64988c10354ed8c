// Cost of the engine sound. Goal: under 1% of one core (the "core_percent" counter,
// at 60 frames a second) for the synthesiser's per-frame update, and for mixing a full
// engine (nine layers sounding) with the city's other sources on the loopback device.
// The city's sources mixed alone are the reference, measured in the same run.
// Measured (scripts/bench.sh, a loaded machine): the synthesiser's update 0.004 % of a
// core, the full engine mixed with the city 0.28 % (the city alone 23 us a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sounds/EngineSounds.h"
#include "content/sounds/SoundEffects.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/sound/Sonavel.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCitySources = 16;  // other motorbikes, traffic, skids, music, ambience

// Wall time per iteration as a percentage of the frame's 1/60 s.
void CorePercent(benchmark::State& state, std::chrono::steady_clock::time_point start, bool goal = true) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["core_percent"] = seconds / static_cast<double>(std::max<int64_t>(1, state.iterations())) * 60.0 * 100.0;
  if (goal) state.counters["core_percent_goal_max"] = 1;
}

// A full synthesiser with the "Naked" loops, heard from a metre away.
Sonavel* FullEngine(eng::World& w, eng::GameObject* listener, bool everyLayerSounds) {
  eng::GameObject* go = w.CreateObject("engine");
  go->transform().SetPosition({0, 0, 1});
  auto* s = go->AddComponent<Sonavel>();
  content::sounds::ApplyLayers(*s, content::sounds::LayersFor("Naked", 0, true));
  s->objAudioListner = listener;
  s->maxRPMLimit = content::sounds::kMaxRPMLimit;
  s->enableReverseGear = true;
  s->isReversing = true;
  if (everyLayerSounds) {
    // Every curve flat and the throttle half open: all nine layers play at once.
    const eng::AnimationCurve flat = eng::AnimationCurve::Constant(0.0f, 2.0f, 0.5f);
    s->idleVolCurve = s->lowVolCurve = s->medVolCurve = s->highVolCurve = s->maxRPMVolCurve = flat;
    s->reversingVolCurve = flat;
    s->gasPedalValueSetting = Sonavel::GasPedalSetting::NotSimulated;
    s->gasPedalValue = 0.5f;
  }
  return s;
}

void CitySources(eng::World& w) {
  const eng::AudioClipPtr clips[] = {content::sounds::Clip("Sons/Rolamento"), content::sounds::Clip("Sons/Derrapagem"),
                                     content::sounds::LayersFor("Trilha", 0).medOn.clip,
                                     content::sounds::LayersFor("Esportiva", 0).lowOn.clip};
  for (int i = 0; i < kCitySources; ++i) {
    eng::GameObject* go = w.CreateObject("city");
    const float a = static_cast<float>(i) * 0.7f;
    go->transform().SetPosition({8 * std::cos(a), 0, 8 * std::sin(a)});
    auto* src = go->AddComponent<eng::AudioSource>();
    src->SetClip(clips[i % 4]);
    src->SetLoop(true);
    src->SetSpatialBlend(1);
    src->SetVolume(0.3f);
    src->Play();
  }
}

// The synthesiser's own per-frame pass and physics step, revolutions sweeping and the
// simulated throttle working, nothing rendered.
void BM_SynthesiserFrame(benchmark::State& state) {
  eng::World w;
  eng::GameObject* listener = w.CreateObject("listener");
  listener->AddComponent<eng::AudioListener>();
  Sonavel* s = FullEngine(w, listener, false);
  w.Step(kFrame);
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s->engineCurrentRPM = 700 + 5500 * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.01f));
    s->gasPedalPressing = (i / 90) % 2 == 0;
    s->FixedUpdate();
    s->Update();
    ++i;
  }
  CorePercent(state, start);
}
BENCHMARK(BM_SynthesiserFrame)->Unit(benchmark::kMicrosecond);

// Whole frames on the loopback device, each rendering its 1/60 s of sound: the city's
// sources alone (reference), then with a full engine whose nine layers all sound.
void BM_MixFrame(benchmark::State& state) {
  const bool withEngine = state.range(0) != 0;
  eng::World w;
  eng::AudioSystem& audio = w.Ext<eng::AudioSystem>();
  if (!audio.OpenLoopback(48000, 2)) {
    state.SkipWithError("no loopback device");
    return;
  }
  eng::GameObject* listener = w.CreateObject("listener");
  listener->AddComponent<eng::AudioListener>();
  CitySources(w);
  Sonavel* s = withEngine ? FullEngine(w, listener, true) : nullptr;
  for (int k = 0; k < 10; ++k) w.Step(kFrame);
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (s) s->engineCurrentRPM = 700 + 5500 * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.01f));
    w.Step(kFrame);
    ++i;
  }
  state.counters["sounds"] = audio.playingSounds();
  CorePercent(state, start, state.range(0) != 0);  // arg 0 is the reference
}
BENCHMARK(BM_MixFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Making one layer loop (a stock medium on-throttle loop of the twin): what a motorbike's
// engine sounds cost at start-up, six loops per exhaust note and three notes.
void BM_MakeLoop(benchmark::State& state) {
  const content::sounds::EngineVoice v = content::sounds::VoiceFor("Naked", 0);
  for (auto _ : state) {
    auto loop = content::sounds::RenderEngineLoop(v, content::sounds::kMediumRPM, content::sounds::Load::On,
                                                  content::sounds::kOnRms, 1);
    benchmark::DoNotOptimize(loop.clip);
  }
}
BENCHMARK(BM_MakeLoop)->Unit(benchmark::kMillisecond);

}  // namespace
