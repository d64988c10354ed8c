// The interface's per-frame cost on the riding screen. BM_RidingCanvases: the game's own
// canvases while riding in the city (the six it has then, the riding one with its
// dashboard and touch controls among them), the dashboard's labels, needle and bar
// changing every frame as they do when riding; laying out and building the draw list.
// Goal: median under 15 us a frame ("frame_med_us"); measured 13.4 to 14.5 on a loaded
// machine. For reference in the same run: a synthetic HUD of 40 images and 20 labels
// that never change (every cache hit, 8.2 us), its layout alone (0.5 us), shaping text
// of the game's scripts, and wrapping a long word.
//
// What keeps it low: lookups up the hierarchy (a graphic's canvas and rectangle, the
// canvas's draw order) are cached until the scene's structure changes, and a label
// that has not moved or changed copies its placed glyph quads into the list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/Goal.h"
#include "content/Content.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/GameController_Tarvesk.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace eng::ui;

constexpr double kFrameGoalUs = 15;  // laying out and building the riding screen's draw list

// A synthetic HUD about the size of the riding canvas: 40 buttons and gauges, 20 labels.
struct Hud {
  eng::World w;
  Hud() {
    w.MakeCurrent();
    auto input = std::make_shared<eng::ScriptedInput>();
    input->next.screenSize = {1280, 720};
    w.Ext<eng::Input>().SetSource(input);
    eng::GameObject* canvas = CreateCanvas(w, "Canvas");
    for (int i = 0; i < 40; ++i) {
      Image* img = CreateImage(w, "Image" + std::to_string(i), canvas);
      img->rectTransform()->anchoredPosition = {static_cast<float>(i * 25 - 500), static_cast<float>(i % 5) * 60 - 150};
      if (i % 4 == 0) {
        img->type = ImageType::Filled;
        img->fillAmount = 0.6f;
      }
    }
    for (int i = 0; i < 20; ++i) {
      Text* t = CreateText(w, "Label" + std::to_string(i), canvas, "Velocidade " + std::to_string(i * 7), 18);
      t->rectTransform()->sizeDelta = {200, 30};
      t->rectTransform()->anchoredPosition = {static_cast<float>(i * 40 - 400), 250};
    }
    w.Step(1.0 / 60.0);
  }
};

void BM_LayoutOnly(benchmark::State& state) {
  Hud hud;
  CanvasSystem& cs = hud.w.Ext<CanvasSystem>();
  for (auto _ : state) cs.UpdateLayout();
}
BENCHMARK(BM_LayoutOnly);

void BM_LayoutAndDrawList(benchmark::State& state) {
  Hud hud;
  CanvasSystem& cs = hud.w.Ext<CanvasSystem>();
  DrawList list;
  for (auto _ : state) {
    cs.BuildDrawList(list);
    benchmark::DoNotOptimize(list.triangleCount());
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_LayoutAndDrawList);

// The game's own riding screen: the city loaded and the rider on the motorbike, every
// canvas the game shows then. Each frame the dashboard changes as it does when riding
// (the speed and gear labels, the revolution needle, the wheelie bar), so the labels'
// caches are missed as in play.
struct RidingScreen {
  eng::World w;
  GameController_Tarvesk* gc = nullptr;
  RidingScreen() {
    content::RegisterAll();
    if (!eng::PrefStore::isOpen()) eng::PrefStore::OpenInMemory();
    auto input = std::make_shared<eng::ScriptedInput>();
    input->next.screenSize = {1280, 720};
    w.Ext<eng::Input>().SetSource(input);
    if (!w.LoadScene("MapaNovo")) return;
    w.RunFrames(60);
    gc = GameController_Tarvesk::Instance();
    if (!gc) return;
    gc->EntrarMoto();
    w.RunFrames(240);
  }
  // What the dashboard shows at frame i of a ride.
  void Dashboard(int i) {
    auto& ui = gc->BikeUI;
    ui.speedText->text = std::to_string((i * 7) % 180);
    ui.GearText->text = std::to_string(1 + (i / 40) % 5);
    ui.tachometerNeedle->transform().SetRotation(eng::Euler(0, 0, static_cast<float>((i * 13) % 260) - 170));
    ui.barShiftGUI->fillAmount = static_cast<float>(i % 100) / 100.0f;
  }
};

void BM_RidingCanvases(benchmark::State& state) {
  RidingScreen screen;
  if (!screen.gc) {
    state.SkipWithError("no city scene to ride in");
    return;
  }
  CanvasSystem& cs = screen.w.Ext<CanvasSystem>();
  DrawList list;
  int i = 0;
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    screen.Dashboard(i++);
    cs.BuildDrawList(list);
    benchmark::DoNotOptimize(list.triangleCount());
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2), us.end());
  benchgoal::AtMost(state, "frame_med_us", us.empty() ? 0 : us[us.size() / 2], kFrameGoalUs);
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
  state.counters["canvases"] = static_cast<double>(cs.canvases().size());
}
BENCHMARK(BM_RidingCanvases)->Unit(benchmark::kMicrosecond);

void BM_ShapeScripts(benchmark::State& state) {
  const Font& font = *Font::Default();
  const char* texts[] = {"Ação e coração", "Привет, мир", "مرحبا بالعالم", "สวัสดีชาวโลก", "こんにちは世界"};
  for (auto _ : state)
    for (const char* t : texts) benchmark::DoNotOptimize(ShapeText(font, t, 24).size());
}
BENCHMARK(BM_ShapeScripts);

// Wrapping a word with no break in it (the worst case of a localization table with a
// long unbroken text) into a label: the time per character should stay flat as the
// word doubles. Arguments: the word's length, and whether the label's box holds every
// line (0) or only two (1), when the rest is not laid out at all.
void BM_WrapLongWord(benchmark::State& state) {
  const Font& font = *Font::Default();
  const std::string word(static_cast<size_t>(state.range(0)), 'w');
  TextSettings s{16};
  const eng::Vec2 box = state.range(1) ? eng::Vec2(200, 40) : eng::Vec2(200, 1e7f);
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(font, word, box, s).lineCount);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapLongWord)->ArgsProduct({{2000, 8000, 32000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
