// The main menu on the software renderer at 1280x720: one whole frame (update, the
// showroom with every showcase motorbike in the scene, the interface) at each quality
// level; and the load time from pressing play to the first frame drawn in the city.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench/GameBenchSetup.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameController_Tarvesk.h"
#include "game/ui/LoadingBarScript.h"

namespace {

using benchsetup::kBudgetMs;
using benchsetup::Shared;

std::unique_ptr<eng::World> NewWorld() {
  auto w = std::make_unique<eng::World>();
  w->Ext<eng::Renderer>();
  return w;
}

void BM_MenuFrame(benchmark::State& state) {
  if (!Shared().ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  // The level as the player saved it: the options screen applies it when the menu starts.
  eng::PrefStore::SetInt("Qualidade", static_cast<int>(state.range(0)));
  auto world = NewWorld();
  world->LoadScene("Menu");
  world->RunFrames(30);  // settles the adverts and builds the batches and shadow maps
  state.SetLabel(eng::QualitySettings::current().name);
  glFinish();
  // Work of every rasteriser thread together: steadier than wall time on a busy machine.
  auto processCpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  const double cpu0 = processCpu();
  for (auto _ : state) {
    world->Step(1.0 / 60.0);
    glFinish();
  }
  state.counters["all_threads_ms"] = (processCpu() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
  const eng::RenderStats& rs = world->Ext<eng::Renderer>().stats();
  state.counters["draw_calls"] = rs.drawCalls;
  state.counters["shadow_draws"] = rs.shadowDrawCalls;
  state.counters["budget_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::QualitySettings::Reset();
}
// Argument: the quality level (0 Low ... 3 Ultra).
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->DenseRange(0, 3);

// Press play on the menu, then frames until the city has drawn its first frame: the
// loading panel's frames, the city's build and activation and its first update.
void BM_PlayToFirstCityFrame(benchmark::State& state) {
  if (!Shared().ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  eng::PrefStore::SetInt("Qualidade", 2);  // the default level, High
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = NewWorld();
    world->LoadScene("Menu");
    world->RunFrames(10);
    LoadingBarScript* loading = world->FindObjectOfType<LoadingBarScript>();
    state.ResumeTiming();
    loading->MudarCena();
    frames = 0;
    // The city's first frame is the first one that runs with its game controller there.
    while (!GameController_Tarvesk::Instance() && frames < 100) {
      world->Step(1.0 / 60.0);
      ++frames;
    }
    world->Step(1.0 / 60.0);
    glFinish();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_PlayToFirstCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
