// The GPS minimap's per-frame drawing on a city-sized grid (9 x 9 junctions, 120 m
// apart, 144 roads), headless: the rider moving every frame (roads culled and their
// quads rebuilt), standing still (kept quads drawn again), and the full map (every
// road). Per-frame cost in microseconds; the riding case is the one that matters.
// No goal. Measured (scripts/bench.sh, a loaded machine): riding 1.5 us, still 0.9, the
// full map 2.3.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/Gps.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiBuilder.h"

namespace {

struct MapRig {
  eng::World w;
  eng::GameObject* rider = nullptr;
  eng::gps::GpsNavigator* nav = nullptr;
  eng::gps::GpsMapView* view = nullptr;
  eng::ui::DrawList list;

  MapRig() {
    w.MakeCurrent();
    auto input = std::make_shared<eng::ScriptedInput>();
    input->next.screenSize = {1280, 720};
    w.Ext<eng::Input>().SetSource(input);
    eng::GameObject* canvas = eng::ui::CreateCanvas(w, "Canvas");
    auto g = std::make_shared<eng::gps::RoadGraph>();
    int id[9][9];
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) id[i][j] = g->AddNode({-480.0f + 120.0f * i, 0, -480.0f + 120.0f * j});
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 9; ++j) {
        if (i + 1 < 9) g->AddEdge(id[i][j], id[i + 1][j]);
        if (j + 1 < 9) g->AddEdge(id[i][j], id[i][j + 1]);
      }
    rider = w.CreateObject("Rider");
    nav = w.CreateObject("Navigator")->AddComponent<eng::gps::GpsNavigator>();
    nav->roads = g;
    nav->tracked = rider;
    view = eng::ui::CreateElement(w, "MiniMapa", canvas)->AddComponent<eng::gps::GpsMapView>();
    view->navigator = nav;
    view->ShowMinimap();
    nav->SetTarget({360, 0, 360});
    w.Step(1.0 / 60.0);
  }

  void Draw() {
    list.Clear();
    view->Populate(list, 1.0f);
    benchmark::DoNotOptimize(list.vertices().data());
  }
};

void BM_GpsMinimapRiding(benchmark::State& state) {
  MapRig r;
  float z = -400;
  for (auto _ : state) {
    z = z > 400 ? -400 : z + 0.4f;  // 24 m/s at 60 frames a second
    r.rider->transform().SetPosition({5, 0, z});
    r.Draw();
  }
}
BENCHMARK(BM_GpsMinimapRiding)->Unit(benchmark::kMicrosecond);

void BM_GpsMinimapStill(benchmark::State& state) {
  MapRig r;
  for (auto _ : state) r.Draw();
}
BENCHMARK(BM_GpsMinimapStill)->Unit(benchmark::kMicrosecond);

void BM_GpsFullMap(benchmark::State& state) {
  MapRig r;
  r.view->ShowFullMap();
  r.w.Step(1.0 / 60.0);
  for (auto _ : state) r.Draw();
}
BENCHMARK(BM_GpsFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
