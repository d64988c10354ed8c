// The main menu on the software renderer at 1280x720: one whole frame (update, the
// showroom with every showcase motorbike in the scene, the interface) at each quality
// level, against the 16.7 ms budget of 60 frames a second ("budget_ratio", no goal: the
// software rasteriser sets it); and the load from pressing Play, with the interstitial
// advert that Play shows, to the first frame drawn in the city. Goal: median under 1 s
// ("load_med_ms"); measured 300 to 430 ms, the interstitial up for both frames of the
// load (one loaded machine, three rounds).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/GameBenchSetup.h"
#include "bench/Goal.h"
#include "engine/kits/Adverts.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobAds.h"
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

constexpr double kPlayToCityGoalMs = 1000;  // from the Play button to the city's first frame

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

// Press the menu's Play button, then frames until the city has drawn its first frame:
// the interstitial advert that the button shows over the menu, the loading panel's
// frames, the city's build and activation and its first update. The menu runs until its
// interstitial is ready first, as it is when a player has looked at the menu for a
// moment.
void BM_PlayToFirstCityFrame(benchmark::State& state) {
  if (!Shared().ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  eng::PrefStore::SetInt("Qualidade", 2);  // the default level, High
  int frames = 0, interstitialFrames = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = NewWorld();
    world->LoadScene("Menu");
    world->RunFrames(10);
    for (int i = 0; i < 300; ++i) {
      const auto& ad = AdmobAds::Instance()->mInterestitialAd;
      if (ad && ad->IsLoaded()) break;
      world->Step(1.0 / 60.0);
    }
    eng::GameObject* play = world->Find("BntJogar");
    eng::ui::Button* button = play ? play->GetComponent<eng::ui::Button>() : nullptr;
    if (!button) {
      state.SkipWithError("no Play button on the menu");
      return;
    }
    // The press asks for the next interstitial at once: keep the one it shows.
    const std::shared_ptr<eng::InterstitialAd> shown = AdmobAds::Instance()->mInterestitialAd;
    glFinish();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    button->onClick.Invoke();
    frames = interstitialFrames = 0;
    // The city's first frame is the first one that runs with its game controller there.
    while (!GameController_Tarvesk::Instance() && frames < 100) {
      world->Step(1.0 / 60.0);
      ++frames;
      if (shown && shown->showing()) ++interstitialFrames;
    }
    world->Step(1.0 / 60.0);
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  benchgoal::AtMost(state, "load_med_ms", ms.empty() ? 0 : ms[ms.size() / 2], kPlayToCityGoalMs);
  state.counters["frames"] = frames;
  // Frames in which the interstitial was up: it must be part of what is measured.
  state.counters["interstitial_frames"] = interstitialFrames;
}
BENCHMARK(BM_PlayToFirstCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
