// The city on the software renderer at 1280x720: one whole frame (update, the city and
// motorbike drawn, the interface) with the workshop open on the body's paint page (the
// colour picker over the motorbike on its platform), beside the ridden frame (the rider
// on the motorbike with the throttle held). Counters as in the menu bench: the work of
// every rasteriser thread per frame and the ratio to the 16.7 ms budget.
// No goal: the software rasteriser sets the frame. Measured (scripts/bench.sh, a loaded
// machine): the ridden frame 74 ms, the workshop's paint page 100 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <memory>
#include <string>

#include "bench/GameBenchSetup.h"
#include "content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/HeadlessContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/character/PersonagemController.h"
#include "game/custom/Moto.h"
#include "game/flow/GameController_Tarvesk.h"

namespace {

using benchsetup::kBudgetMs;
using benchsetup::Shared;

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Any object of the loaded scenes by name, active or not.
eng::GameObject* FindAny(eng::World& w, const std::string& name) {
  for (int i = 0; i < w.sceneCount(); ++i)
    for (eng::GameObject* root : w.GetSceneAt(i)->GetRootGameObjects()) {
      if (root->name == name) return root;
      if (eng::Transform* t = root->transform().FindDeep(name)) return &t->gameObject();
    }
  return nullptr;
}

// Presses a button of the scene as the pointer would.
bool Click(eng::World& w, const std::string& name) {
  eng::GameObject* go = FindAny(w, name);
  auto* b = go ? go->GetComponent<eng::ui::Button>() : nullptr;
  if (!b) return false;
  b->onPress.Invoke();
  b->onRelease.Invoke();
  b->onClick.Invoke();
  return true;
}

enum class Screen { Ridden, Workshop };

void CityFrame(benchmark::State& state, Screen screen) {
  if (!Shared().ctx) {
    state.SkipWithError("EGL offers no OpenGL 3.3 core context here");
    return;
  }
  auto world = std::make_unique<eng::World>();
  world->Ext<eng::Renderer>();
  auto input = std::make_shared<eng::ScriptedInput>();
  world->Ext<eng::Input>().SetSource(input);
  if (!world->LoadScene("MapaNovo")) {
    state.SkipWithError("no city scene");
    return;
  }
  world->RunFrames(60);
  GameController_Tarvesk* gc = GameController_Tarvesk::Instance();
  if (!gc || !Moto::Instance()) {
    state.SkipWithError("no game controller or motorbike in the city");
    return;
  }
  if (screen == Screen::Ridden) {
    // Beside the motorbike, then on it through the mount glide.
    eng::GameObject* player = PersonagemController::Instance()->personagem.player.get();
    player->transform().SetPosition(Moto::Instance()->player.posPlayerFora->transform().position() + eng::Vec3(0, 0.05f, 0));
    world->RunFrames(30);
    gc->EntrarMoto();
    for (int i = 0; i < 600 && !Moto::Instance()->player.playerNaMoto; ++i) world->Step(1.0 / 60.0);
    if (!Moto::Instance()->player.playerNaMoto) {
      state.SkipWithError("the rider did not mount");
      return;
    }
    input->next.Set(eng::Key::W, true);
  } else if (!Click(*world, "BntEntrarOficina") || !Click(*world, "AbaCorCorpo")) {
    state.SkipWithError("no workshop in the city");
    return;
  }
  world->RunFrames(60);  // settles the batches, shadow maps and the screen's layout
  glFinish();
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    world->Step(1.0 / 60.0);
    glFinish();
  }
  state.counters["all_threads_ms"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
  const eng::RenderStats& rs = world->Ext<eng::Renderer>().stats();
  state.counters["draw_calls"] = rs.drawCalls;
  state.counters["budget_ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RiddenFrame(benchmark::State& state) { CityFrame(state, Screen::Ridden); }
void BM_WorkshopPaintFrame(benchmark::State& state) { CityFrame(state, Screen::Workshop); }
BENCHMARK(BM_RiddenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WorkshopPaintFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
