// The interface's per-frame cost on a riding screen: laying out and building the draw
// list of a canvas with the dashboard's images and labels (goal: under 15 us a frame),
// against laying it out alone (the reference measured in the same run); and shaping
// text of the game's scripts, cached layouts against fresh ones; wrapping a long word.
//
// What keeps it low: lookups up the hierarchy (a graphic's canvas and rectangle, the
// canvas's draw order) are cached until the scene's structure changes, and a label
// that has not moved or changed copies its placed glyph quads into the list.
#include <benchmark/benchmark.h>

#include <memory>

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

// About what the riding canvas shows: 40 buttons and gauges, 20 labels.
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
